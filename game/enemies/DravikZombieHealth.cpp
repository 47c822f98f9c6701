/*
 * Takes damage off a zombie's hit points and turns each hit into a stagger, an animated death or a
 * ragdoll. Damage enters through onDamage, which leads to HitReaction or to Die, the latter
 * directly or by way of PerformRagdollDeath. ZombieGotHit keeps DisableMotion and cooldown up to
 * date, the two flags that make the state manager skip its behaviours. Init has to come first,
 * because the animator, agent and colliders are all reached through zombie_. The fade and the
 * health bar are routines started on the zombie.
 */
#include "game/enemies/DravikZombieHealth.h"

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/SpawnHelper.h"
#include "game/fps/gc_PlayerDialoguesManager.h"
#include "game/items/DropItems.h"
#include "game/mission/GameController_Script.h"

namespace Dravik {

void DravikZombieHealth::Reflect(engine::RecordBuilder<DravikZombieHealth>& b) {
  using H = DravikZombieHealth;
  // zombie_ and dead_ are not registered; zombie_ is set by Init.
  b.Field("Health", &H::Health)
      .Field("hitReactionsAvailable", &H::hitReactionsAvailable)
      .Field("_DeathType", &H::_DeathType)
      .Field("DeathID", &H::DeathID)
      .Field("_cooldownTimer", &H::_cooldownTimer)
      .Field("lookAtCameraOnHit", &H::lookAtCameraOnHit)
      .Field("fadeZombieMesh", &H::fadeZombieMesh)
      .Field("faderMaterial", &H::faderMaterial)
      .Field("allRenderers", &H::allRenderers)
      .Field("fadeDelay", &H::fadeDelay)
      .Field("fadeDuration", &H::fadeDuration)
      .Field("CurrentHealth", &H::CurrentHealth)
      .Field("DisableMotion", &H::DisableMotion)
      .Field("cooldown", &H::cooldown)
      .Field("_timer", &H::_timer)
      .Field("healthBar", &H::healthBar)
      .Field("i", &H::i);
}

void DravikZombieHealth::Init(DravikZombieStateManager& zombie) {
  zombie_ = &zombie;
  // CurrentHealth is a registered field too, so a value that came in with the record is
  // overwritten here.
  CurrentHealth = Health;
}

void DravikZombieHealth::onDamage(int amount) {
  CurrentHealth -= amount;
  if (dead_ || !zombie_) return;
  // Quick hits can leave several glides running at once. Each reads CurrentHealth anew every
  // frame, so they all head for the same value.
  if (healthBar) zombie_->StartCoroutine(GlideHealthBar());
  // With Health 100 and hits of 40, the health goes 60, 20, -20 and the third hit kills.
  if (CurrentHealth < 1) {
    if (_DeathType == DeathType::Ragdoll) {
      // The chest bone's local position, as the zombies were tuned with.
      engine::Vector3 at;
      if (engine::Animator* animator = zombie_->_animator.Get())
        if (engine::Transform* chest = animator->GetBoneTransform(engine::HumanBodyBones::Chest)) at = chest->localPosition();
      PerformRagdollDeath(static_cast<float>(kRagdollForce), at, kRagdollRadius);
    } else {
      // Comes back to Die(true) in this record, so an animated death may fade the mesh.
      zombie_->Die();
    }
  } else {
    HitReaction();
  }
  // The killing hit still gets a hurt sound; hits on a dead zombie returned above.
  zombie_->ZombieSFX.PlayHurt();
  ZombieEatingBehaviour& eating = zombie_->eatingBehaviour;
  // dead_ is tested again because the code above may just have killed the zombie. Only a survivor
  // breaks off its meal.
  if (!dead_ && (eating.isEating || zombie_->currentZombieState == ZombieStates::Eating)) eating.StopEating();
}

void DravikZombieHealth::HitReaction() {
  if (engine::Animator* animator = zombie_->_animator.Get()) {
    animator->SetTrigger("HitReaction");
    animator->SetInteger("HitID", i);
  }
  if (lookAtCameraOnHit)
    if (engine::Camera* camera = engine::Camera::main()) {
      engine::Vector3 look = camera->transform()->position();
      look.y = zombie_->transform()->position().y;  // stay upright
      // A camera straight above or below the zombie leaves no direction to turn to, so the turn is
      // skipped.
      if (look != zombie_->transform()->position()) zombie_->transform()->LookAt(look);
    }
  // Drops a cooldown left by an earlier hit; ZombieGotHit sets it again once the animator raises
  // DisableMotion.
  cooldown = false;
  // With three reactions the ids run 1, 2, 3, 1. With none available it stays at 1.
  i = i < hitReactionsAvailable ? i + 1 : 1;
}

// A stagger has two phases. While the animator bool is up, the agent is stopped, the walk blends
// to zero and the timer is held at 0. Once it drops, the timer runs to _cooldownTimer: 0.85 s at
// steps of 0.02 s takes 43 steps.
void DravikZombieHealth::ZombieGotHit(float dt) {
  if (!zombie_->Locomotion.DravikAgent) return;
  const engine::Animator* animator = zombie_->_animator.Get();
  DisableMotion = animator && animator->GetBool("DisableMotion");
  if (DisableMotion) {
    zombie_->Locomotion.DravikAgent->Stop();
    zombie_->Locomotion.BlendWalk(0.0f, ZombieLocomotionBehaviour::kBlendRate, dt);
    cooldown = true;
    _timer = 0.0f;
  } else if (cooldown && _timer < _cooldownTimer) {
    _timer += dt;
    if (_timer >= _cooldownTimer) {
      cooldown = false;
      _timer = 0.0f;
    }
  }
}

void DravikZombieHealth::Die(bool fade) {
  if (dead_ || !zombie_) return;
  // Set before the steps below, so a call that leads back here returns at once and the death is
  // counted once.
  dead_ = true;
  DravikZombieStateManager& z = *zombie_;
  if (auto* level = engine::FindObjectOfType<GameController_Script>()) level->OnZombieDeath();
  z.currentZombieState = ZombieStates::Die;
  z.StopSenses();
  if (Korvane::gc_PlayerDialoguesManager* dialogues = Korvane::gc_PlayerDialoguesManager::Instance.Get())
    if (dialogues->enableDialogues) dialogues->PlayKillsDialogue();
  if (auto* drops = z.gameObject()->GetComponent<Korvane::DropItems>()) drops->Drop(fadeDelay);
  if (engine::Animator* animator = z._animator.Get()) {
    animator->SetBool("DeathMirror", engine::Random::Value() < 0.5f);
    animator->SetTrigger("Death");
    animator->SetInteger("DeathID", DeathID);
  }
  // A zombie caught crossing a link keeps its agent while isTraversing is set.
  if (!z.offmeshBehaviour.isTraversing && z.Locomotion.DravikAgent) engine::Destroy(z.Locomotion.DravikAgent.Get());
  // This covers the ragdoll's colliders as well; PerformRagdollDeath switches those on again
  // afterwards.
  for (const auto& collider : z.AllColliders)
    if (collider) collider->SetEnabled(false);
  engine::GameObject* root = z.gameObject();
  // A joint on the root needs the body it is attached to, so the body then stays.
  if (auto* body = root->GetComponent<engine::Rigidbody>(); body && !root->GetComponent<engine::Joint>())
    engine::Destroy(body);
  if (z.chaseBehaviour.lastPlayerPosition) engine::Destroy(z.chaseBehaviour.lastPlayerPosition.Get());
  if (auto* helper = root->GetComponent<SpawnHelper>()) helper->DetachFromWave();
  if (fade && fadeZombieMesh) StartFade();
}

// The order matters: the animator goes off first so that it stops posing the bones, and Die runs
// before the loop because it disables the colliders that the loop enables.
void DravikZombieHealth::PerformRagdollDeath(float force, const engine::Vector3& position, float radius) {
  if (dead_ || !zombie_) return;
  DravikZombieStateManager& z = *zombie_;
  if (z._animator) z._animator->SetEnabled(false);
  Die(false);
  for (const auto& ref : z.AllChildRBodies) {
    engine::Rigidbody* body = ref.Get();
    if (!body) continue;
    // A kinematic body ignores forces, so this must come before the explosion.
    body->isKinematic = false;
    body->AddExplosionForce(force, position, radius);
    if (auto* collider = body->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    body->gameObject()->tag = "DravikZombie";
  }
  // Without a fade only the state manager component is destroyed; the object and its ragdoll stay
  // in the scene.
  if (fadeZombieMesh)
    StartFade();
  else
    engine::Destroy(&z);
}

// Only the shader is taken from faderMaterial. Each renderer keeps its own material, whose alpha
// Fade then lowers.
void DravikZombieHealth::StartFade() {
  if (faderMaterial)
    for (const auto& renderer : allRenderers)
      if (renderer)
        if (auto material = renderer->material()) material->shader = faderMaterial->shader;
  zombie_->StartCoroutine(Fade());
}

engine::Routine DravikZombieHealth::Fade() {
  co_await engine::WaitForSeconds(fadeDelay);
  if (zombie_->_animator) zombie_->_animator->SetEnabled(false);
  for (float t = 0.0f; t < fadeDuration; t += engine::Time::deltaTime()) {
    for (const auto& renderer : allRenderers) {
      if (!renderer) continue;
      auto material = renderer->material();
      if (!material) continue;
      engine::Color c = material->color();
      // The blend starts from the alpha already reached, so the fade speeds up. With a duration of
      // 0.5 and frames of 0.1 the alpha goes 1, 0.8, 0.48, 0.19, 0.04. A duration of 0 skips the
      // loop and so never divides by it.
      c.a = engine::Mathf::Lerp(c.a, 0.0f, t / fadeDuration);
      material->SetColor(c);
    }
    co_await engine::NextFrame{};
  }
  engine::Destroy(zombie_->gameObject());
}

engine::Routine DravikZombieHealth::GlideHealthBar() {
  for (float t = 0.0f; t < kHealthBarGlideSeconds; t += engine::Time::deltaTime()) {
    // The bar can disappear between two frames, so it is checked after every wait.
    if (!healthBar) co_return;
    healthBar->SetValue(engine::Mathf::Lerp(healthBar->value(), static_cast<float>(CurrentHealth), t / kHealthBarGlideSeconds));
    co_await engine::NextFrame{};
  }
  // The loop ends before its blend factor reaches 1, so the exact value is written here.
  if (healthBar) healthBar->SetValue(static_cast<float>(CurrentHealth));
}

}  // namespace Dravik
