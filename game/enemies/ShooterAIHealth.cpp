/*
 * Takes damage for one AI, plays a hit reaction or its single death, and keeps it out of its
 * behaviours for a short while after a hit. Damage enters through onDamage, which ends in
 * HitReaction or Die; the state manager then calls AIGotHit each physics step and skips its state
 * logic while DisableMotion or cooldown is set. Die writes the Die state, which makes later hits
 * and steps return early, and then either removes the manager or leaves the cleanup to Fade.
 */
#include "game/enemies/ShooterAIHealth.h"

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_PlayerDialoguesManager.h"
#include "game/items/Healthbar.h"
#include "game/items/gc_Minimap.h"
#include "game/mission/GameController_Script.h"

namespace Korvane {

void ShooterAIHealth::Reflect(engine::RecordBuilder<ShooterAIHealth>& b) {
  using H = ShooterAIHealth;
  b.Field("Health", &H::Health)
      .Field("hitReactionsAvailable", &H::hitReactionsAvailable)
      .Field("DeathID", &H::DeathID)
      .Field("_cooldownTimer", &H::_cooldownTimer)
      .Field("lookAtCameraOnHit", &H::lookAtCameraOnHit)
      .Field("DeathSound", &H::DeathSound)
      .Field("HitSound", &H::HitSound)
      .Field("FadeMesh", &H::FadeMesh)
      .Field("faderMaterial", &H::faderMaterial)
      .Field("allRenderers", &H::allRenderers)
      .Field("fadeDelay", &H::fadeDelay)
      .Field("fadeDuration", &H::fadeDuration)
      .Field("DisableMotion", &H::DisableMotion)
      .Field("cooldown", &H::cooldown)
      .Field("_timer", &H::_timer)
      .Field("healthBar", &H::healthBar)
      .Field("i", &H::i);
}

void ShooterAIHealth::onDamage(int amount) {
  // A dead AI is past hurting: no second death, remark or removal.
  if (!ai_ || ai_->dead()) return;
  ShooterAIStateManager& ai = *ai_;
  // A companion with AllowDamageFromPlayer off loses no health whoever the shooter is, yet the bar
  // and the reaction below still run.
  if (ai._AIType == AIType::Enemy || ai.CompanionBehaviour.AllowDamageFromPlayer) Health -= amount;
  if (Healthbar* bar = healthBar.Get()) bar->StartLerp();
  // Health is in whole points, so 1 is the lowest living value: 10 minus 9 leaves 1 and a
  // reaction, 10 minus 10 leaves 0 and death.
  if (Health < 1)
    Die();
  else
    HitReaction();
}

void ShooterAIHealth::HitReaction() {
  ShooterAIStateManager& ai = *ai_;
  if (!HitSound.empty()) {
    engine::AudioSource* source = ai._audioManager._source.Get();
    // Skipped while the source is busy, so rapid hits do not restart the sound.
    if (source && !source->isPlaying())
      ai._audioManager.PlayAudioClip(HitSound[static_cast<size_t>(engine::Random::RangeInt(0, static_cast<int>(HitSound.size())))]);
  }
  if (engine::Animator* animator = ai._animator.Get()) {
    animator->SetTrigger("HitReaction");
    animator->SetInteger("HitID", i);
  }
  // The first filled slot wins, in the order player, zombie, shooter AI; with none of them filled
  // the AI keeps its heading.
  if (lookAtCameraOnHit) {
    const ShooterAIAttackBehaviour& a = ai.AttackBehaviour;
    if (a.Player) ai.Face(a.Player->transform()->position());
    else if (a.Zombie) ai.Face(a.Zombie->transform()->position());
    else if (a.ShooterAI) ai.Face(a.ShooterAI->transform()->position());
  }
  // The cooldown does not start here: AIGotHit starts it once the animator raises DisableMotion.
  cooldown = false;
  // Cycles from 1 up to hitReactionsAvailable: with 3 the ids run 1, 2, 3, 1.
  i = i < hitReactionsAvailable ? i + 1 : 1;
}

// Without an agent this returns early and leaves DisableMotion and cooldown as they were.
void ShooterAIHealth::AIGotHit(float dt) {
  ShooterAIStateManager& ai = *ai_;
  engine::NavMeshAgent* agent = ai._shooterAIAgent.Get();
  if (!agent) return;
  const engine::Animator* animator = ai._animator.Get();
  DisableMotion = animator && animator->GetBool("DisableMotion");
  if (DisableMotion) {
    agent->Stop();
    ai.BlendWalk(0.0f, kMotionBlendRate, dt);
    cooldown = true;
    // Reset on each step the animator bool holds, so the cooldown counts from the moment it drops:
    // at 0.85 seconds and steps of 0.02 the AI is held for about 42 further steps.
    _timer = 0.0f;
  }
  if (cooldown && _timer < _cooldownTimer) {
    _timer += dt;
  } else {
    cooldown = false;
    _timer = 0.0f;
    // Reached on every step without a running cooldown, so code that clears this flag has it only
    // until the next such step.
    ai.setHandsIK = true;
  }
}

void ShooterAIHealth::Die() {
  ShooterAIStateManager& ai = *ai_;
  if (ai.dead()) return;
  // Set before the rest because dead() reads it: whatever the calls below trigger already finds
  // the AI dead.
  ai.currentShooterState = ShooterAIStates::Die;
  ai.StopSenses();
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.Get())
    if (dialogues->enableDialogues) dialogues->PlayKillsDialogue();
  ai._audioManager.PlayAudioClip(DeathSound);
  if (engine::Animator* animator = ai._animator.Get()) {
    animator->SetBool("DeathMirror", engine::Random::Value() < 0.5f);
    animator->SetTrigger("Death");
    animator->SetInteger("DeathID", DeathID);
  }
  engine::GameObject* root = ai.gameObject();
  // With the agent, the colliders and the body gone, the corpse no longer steers, blocks the way
  // or stops shots.
  if (ai._shooterAIAgent) engine::Destroy(ai._shooterAIAgent.Get());
  for (engine::Collider* collider : root->GetComponentsInChildren<engine::Collider>(true)) engine::Destroy(collider);
  if (auto* body = root->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  if (ai.ChaseBehaviour.lastPlayerPosition) engine::Destroy(ai.ChaseBehaviour.lastPlayerPosition.Get());
  if (engine::Transform* icon = ai.transform()->Find("MinimapIcon"))
    if (gc_Minimap* minimap = gc_Minimap::Instance.Get()) minimap->RemoveMinimapIcon(icon->gameObject());
  // Uses the same type test under which Awake adds to TotalEnemies.
  if (ai._AIType == AIType::Enemy)
    if (auto* level = engine::FindObjectOfType<GameController_Script>()) level->OnZombieDeath();
  if (FadeMesh) {
    // Only the shader is taken from faderMaterial; without one the fade runs on the shaders the
    // materials already have.
    if (faderMaterial)
      for (const auto& renderer : allRenderers)
        if (renderer)
          for (const auto& material : renderer->materials())
            if (material) material->shader = faderMaterial->shader;
    ai.StartCoroutine(Fade());
  } else {
    // Without a fade only the manager component is removed, and the body stays in the scene.
    engine::Destroy(&ai);
  }
  ai.OnDeath.Invoke();
}

engine::Routine ShooterAIHealth::Fade() {
  co_await engine::WaitForSeconds(fadeDelay);
  // ai_ is read here after a wait and again at the end, so the manager must outlive the routine;
  // this is why Die does not destroy it when fading.
  if (ai_->_animator) ai_->_animator->SetEnabled(false);
  float alpha = 1.0f;
  // A fadeDuration of zero skips the loop, so the division below never sees a zero.
  for (float t = 0.0f; t < fadeDuration; t += engine::Time::deltaTime()) {
    // Scales the running alpha, not the starting one: with a duration of 0.5 and frames of 0.1 it
    // goes 1, 0.8, 0.48, 0.192, 0.0384.
    alpha = engine::Mathf::Lerp(alpha, 0.0f, t / fadeDuration);
    for (const auto& renderer : allRenderers)
      if (renderer)
        for (const auto& material : renderer->materials())
          if (material) material->SetColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
    co_await engine::NextFrame{};
  }
  engine::Destroy(ai_->gameObject());
}

}  // namespace Korvane
