#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "game/fps/DeathKorvane.h"

namespace Korvane {

class KorvaneFPSController;

// The player's hit points, fall damage and hurt feedback. OnDamage is the only way to hurt the
// player; its routines run on the controller.
struct PlayerHealth {
  int Health = 100;  // maximum hit points
  float fallDamageTimer = 2.0f;  // shortest fall that hurts, seconds airborne
  float fallDamagePerSecond = 25.0f;
  float ShakeDuration = 0.1f;
  float ShakeAmount = 0.25f;
  float DamageVignetteDuration = 0.35f;
  engine::Ref<engine::CanvasGroup> DamageVignette;
  std::vector<std::shared_ptr<engine::AudioClip>> HitSounds;
  std::vector<std::shared_ptr<engine::AudioClip>> DeathSounds;
  engine::Ref<engine::AudioSource> source;
  DeathKorvane deathKorvane;
  engine::Ref<KorvaneFPSController> _controller;
  int currentHealth = 0;

  void Initialize(KorvaneFPSController* controller);
  void OnDamage(int damage);
  void CalculateFallDamage(float fallTime);
  void PlaySound(const std::vector<std::shared_ptr<engine::AudioClip>>& clips);

  // Started on the controller.
  engine::Routine DamageVignetteRoutine();
  engine::Routine DeathKorvaneRoutine(engine::Ref<engine::Transform> camera);
  // One death camera at a time: a later death while it runs leaves it alone.
  void StartDeathCamera(engine::Transform* camera);

  static void Reflect(engine::RecordBuilder<PlayerHealth>& b);

 private:
  engine::Coroutine deathCamera_;
};

}  // namespace Korvane
