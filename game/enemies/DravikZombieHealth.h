#pragma once
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Slider.h"
#include "game/enemies/DeathType.h"

namespace Dravik {

class DravikZombieStateManager;

// The zombie's hit points, hit reactions and death. A zombie dies once: hits after that still
// count against CurrentHealth but start nothing.
struct DravikZombieHealth {
  static constexpr int kRagdollForce = 500;
  static constexpr float kRagdollRadius = 10.0f;
  static constexpr float kHealthBarGlideSeconds = 0.2f;

  int Health = 100;
  int hitReactionsAvailable = 3;
  DeathType _DeathType = DeathType::Animation;
  int DeathID = 1;
  float _cooldownTimer = 0.85f;  // how long a hit keeps the zombie out of its behaviours
  bool lookAtCameraOnHit = true;
  bool fadeZombieMesh = false;
  std::shared_ptr<engine::Material> faderMaterial;
  std::vector<engine::Ref<engine::Renderer>> allRenderers;
  float fadeDelay = 0.5f;  // also the item-drop delay
  float fadeDuration = 0.5f;
  int CurrentHealth = 0;
  bool DisableMotion = false;  // the animator bool "DisableMotion"
  bool cooldown = false;
  float _timer = 0.0f;
  engine::Ref<engine::Slider> healthBar;
  int i = 1;  // next hit reaction ("HitID")

  void Init(DravikZombieStateManager& zombie);
  void onDamage(int amount);
  // The hit cooldown, each physics step.
  void ZombieGotHit(float dt);
  // Death by animation; with `fade` false the body stays (the ragdoll fades on its own).
  void Die(bool fade);
  void PerformRagdollDeath(float force, const engine::Vector3& position, float radius);
  bool dead() const { return dead_; }

  static void Reflect(engine::RecordBuilder<DravikZombieHealth>& b);

 private:
  void HitReaction();
  void StartFade();
  engine::Routine Fade();
  engine::Routine GlideHealthBar();

  DravikZombieStateManager* zombie_ = nullptr;
  bool dead_ = false;
};

}  // namespace Dravik
