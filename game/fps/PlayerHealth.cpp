/*
 * Keeps the player's hit points and drives the feedback for being hurt and dying. Fall damage is
 * turned into points and goes through OnDamage like other damage, which then calls the controller
 * for either the hurt effect or the death. The vignette and death camera are coroutines that move
 * a little each frame. Initialize comes first, because it sets the controller, the starting health
 * and the audio source that the rest relies on.
 */
#include "game/fps/PlayerHealth.h"

#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/Locomotion.h"
#include "game/items/PowerupsManager.h"

namespace Korvane {

void PlayerHealth::Initialize(KorvaneFPSController* controller) {
  _controller = controller;
  // A value restored from a save slot stays.
  if (currentHealth == 0) currentHealth = Health;
  // The vignette is looked up by object name. If it is not found, the reference stays null and the
  // fade routine runs without drawing anything.
  engine::GameObject* vignette = engine::ObjectOps::Find("DamageVignett");
  DamageVignette = vignette ? vignette->GetComponent<engine::CanvasGroup>() : nullptr;
  // Adds a new audio source on every call, so initialize once per player.
  if (controller) source = controller->gameObject()->AddComponent<engine::AudioSource>();
}

void PlayerHealth::OnDamage(int damage) {
  const bool invincible = PowerupsManager::Instance && PowerupsManager::Instance->_Invincibility.isActive;
  // Invincibility stops only the loss of points. The choice below still runs, so an invincible
  // player with health left gets the hurt effect.
  if (!invincible) currentHealth -= damage;
  if (!_controller) return;
  // At or below zero every call runs the death again; each of its steps is safe to repeat.
  if (currentHealth > 0)
    _controller->TakeDamageEffect();
  else
    _controller->Die();
}

void PlayerHealth::CalculateFallDamage(float fallTime) {
  // A fall of exactly fallDamageTimer seconds already hurts, because only shorter ones return
  // here.
  if (fallDamageTimer > fallTime) return;
  // The whole fall counts, not just the part beyond the threshold, and the fraction is dropped. At
  // 25 points per second a fall of 2.5 s gives 62.5, so 62 points.
  const int damage = static_cast<int>(std::trunc(fallDamagePerSecond * fallTime));
  engine::Log::Info("Fall Damage : " + std::to_string(damage));
  OnDamage(damage);
}

void PlayerHealth::PlaySound(const std::vector<std::shared_ptr<engine::AudioClip>>& clips) {
  if (!source) return;
  source->SetPitch(engine::Random::RangeFloat(1.0f, 1.2f));
  std::shared_ptr<engine::AudioClip> clip = RandomClip(clips);
  // One clip at a time: a request made while the source is still playing is dropped, not queued.
  if (source->isPlaying() || !clip) return;
  source->clip = clip;
  source->Play();
}

engine::Routine PlayerHealth::DamageVignetteRoutine() {
  // The fade in and the fade out each take a third: 0.35 s gives about 0.117 s for each. With a
  // duration of zero neither loop is entered, so there is no division by zero.
  const float third = DamageVignetteDuration / 3.0f;
  for (float t = 0.0f; t < third; t += engine::Time::deltaTime()) {
    // Each step starts from the present alpha, so the fraction applies to the gap that is left and
    // the fade speeds up. From alpha 0, a step at half time gives 0.55.
    if (DamageVignette) DamageVignette->SetAlpha(engine::Mathf::Lerp(DamageVignette->alpha(), 1.1f, t / third));
    co_await engine::NextFrame{};
  }
  for (float t = 0.0f; t < third; t += engine::Time::deltaTime()) {
    if (DamageVignette) DamageVignette->SetAlpha(engine::Mathf::Lerp(DamageVignette->alpha(), 0.0f, t / third));
    co_await engine::NextFrame{};
  }
}

engine::Routine PlayerHealth::DeathKorvaneRoutine(engine::Ref<engine::Transform> camera) {
  deathKorvane.insideDeathRoutine = true;
  const float duration = deathKorvane.deathDuration;
  for (float et = 0.0f; et < duration; et += engine::Time::deltaTime()) {
    // Tested every frame because the camera can disappear during a wait. The time runs on without
    // it, so the flag is still cleared at the end.
    if (camera) {
      const float u = engine::Mathf::Clamp01(et / duration);
      // Blends from the current position, not from a stored start, so the camera closes in on the
      // offset faster than a straight line would.
      camera->SetLocalPosition(engine::Vector3::Lerp(camera->localPosition(), deathKorvane.cameraPositionOffset, u));
      // Plain number interpolation of the angles, as the camera has always fallen.
      const engine::Vector3 e = camera->localEulerAngles();
      const engine::Vector3& to = deathKorvane.cameraRotationOffset;
      camera->SetLocalEulerAngles(engine::Vector3(engine::Mathf::Lerp(e.x, to.x, u), engine::Mathf::Lerp(e.y, to.y, u),
                                                  engine::Mathf::Lerp(e.z, to.z, u)));
    }
    co_await engine::NextFrame{};
  }
  deathKorvane.insideDeathRoutine = false;
}

void PlayerHealth::StartDeathCamera(engine::Transform* camera) {
  if (!_controller || deathCamera_.IsRunning()) return;
  // The handle is kept so that the check above can tell whether this run has ended.
  deathCamera_ = _controller->StartCoroutine(DeathKorvaneRoutine(camera));
}

void PlayerHealth::Reflect(engine::RecordBuilder<PlayerHealth>& b) {
  using H = PlayerHealth;
  b.Field("Health", &H::Health)
      .Field("fallDamageTimer", &H::fallDamageTimer)
      .Field("fallDamagePerSecond", &H::fallDamagePerSecond)
      .Field("ShakeDuration", &H::ShakeDuration)
      .Field("ShakeAmount", &H::ShakeAmount)
      .Field("DamageVignetteDuration", &H::DamageVignetteDuration)
      .Field("DamageVignette", &H::DamageVignette)
      .Field("HitSounds", &H::HitSounds)
      .Field("DeathSounds", &H::DeathSounds)
      .Field("source", &H::source)
      .Field("deathKorvane", &H::deathKorvane)
      .Field("_controller", &H::_controller)
      .Field("currentHealth", &H::currentHealth);
}

}  // namespace Korvane
