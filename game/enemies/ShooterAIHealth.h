#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

class Healthbar;
class ShooterAIStateManager;

// The AI's hit points, hit reactions and the one death. Hits after death change nothing.
struct ShooterAIHealth {
  static constexpr float kMotionBlendRate = 5.0f;

  int Health = 100;
  int hitReactionsAvailable = 3;
  int DeathID = 1;
  float _cooldownTimer = 0.85f;  // how long after a hit reaction the AI stays out of its behaviours
  bool lookAtCameraOnHit = true;  // turn to the attacker when hit
  std::shared_ptr<engine::AudioClip> DeathSound;
  std::vector<std::shared_ptr<engine::AudioClip>> HitSound;
  bool FadeMesh = false;
  std::shared_ptr<engine::Material> faderMaterial;
  std::vector<engine::Ref<engine::Renderer>> allRenderers;
  float fadeDelay = 0.5f;
  float fadeDuration = 0.5f;
  bool DisableMotion = false;  // the animator bool "DisableMotion"
  bool cooldown = false;
  float _timer = 0.0f;
  engine::Ref<Healthbar> healthBar;  // the bar binds itself
  int i = 1;  // next hit reaction ("HitID")

  void Init(ShooterAIStateManager& ai) { ai_ = &ai; }
  // The only way to hurt the AI.
  void onDamage(int amount);
  // The hit cooldown, each physics step.
  void AIGotHit(float dt);
  void Die();

  static void Reflect(engine::RecordBuilder<ShooterAIHealth>& b);

 private:
  void HitReaction();
  engine::Routine Fade();

  ShooterAIStateManager* ai_ = nullptr;
};

}  // namespace Korvane
