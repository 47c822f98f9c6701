/*
 * Breaks a prop in one of two ways. OnDamage wears Health down and calls DestroyObject, which adds
 * the spoken remark, effect, sound and drops; OnExplosion scatters the pieces at once without
 * those. Both work on the renderers that Awake collected, giving them colliders and bodies, and
 * both end in FadeMesh when fadeMesh is set. FadeMesh removes the pieces and finally the prop
 * itself.
 */
#include "game/items/DestructibleProps.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "game/fps/gc_PlayerDialoguesManager.h"
#include "game/items/DropItems.h"
#include "game/items/Healthbar.h"

ENGINE_REGISTER_NS(Korvane, DestructibleProps) {
  using P = Korvane::DestructibleProps;
  t.Field("Health", &P::Health)
      .Field("_destructionForce", &P::_destructionForce)
      .Field("range", &P::range)
      .Field("fadeMesh", &P::fadeMesh)
      .Field("fadeMeshDelay", &P::fadeMeshDelay)
      .Field("fadeMeshDuration", &P::fadeMeshDuration)
      .Field("destructionFX", &P::destructionFX)
      .Field("destructionSFX", &P::destructionSFX)
      .Field("faderMaterial", &P::faderMaterial)
      .Field("childRenderers", &P::childRenderers)
      .Field("healthBar", &P::healthBar)
      .Field("hasExploded", &P::hasExploded)
      .Method("OnDamage", &P::OnDamage)
      .Method("DestroyObject", &P::DestroyObject);
}

namespace Korvane {

void DestructibleProps::Awake() {
  for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) childRenderers.emplace_back(renderer);
}

void DestructibleProps::OnDamage(int amount) {
  if (Health <= 0) return;  // already broken: no second break, no second drop
  // Health may go below zero: 30 less a hit of 50 leaves -20, which still counts as broken.
  Health -= amount;
  if (healthBar) healthBar->StartLerp();
  if (Health <= 0) DestroyObject();
}

void DestructibleProps::DisableOwnCollider() {
  if (auto* own = GetComponent<engine::Collider>()) own->SetEnabled(false);
}

void DestructibleProps::DestroyObject() {
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.Get()) dialogues->PlayDialogueClip(1);
  DisableOwnCollider();
  const engine::Vector3 centre = transform()->position();
  for (const auto& renderer : childRenderers) {
    if (!renderer) continue;
    engine::GameObject* piece = renderer->gameObject();
    if (auto* collider = piece->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    auto* body = piece->GetComponent<engine::Rigidbody>();
    // A piece that already has a body is reused and pushed too, unlike in OnExplosion.
    if (!body) body = piece->AddComponent<engine::Rigidbody>();
    body->AddExplosionForce(_destructionForce, centre, range);
    body->collisionDetectionMode = engine::CollisionDetectionMode::Discrete;
  }
  if (destructionFX) {
    // The effect is made a child of the prop, so it is placed by local coordinates and moves with
    // it.
    engine::GameObject* fx = engine::Instantiate(destructionFX.Get(), transform());
    fx->transform()->SetLocalPosition(engine::Vector3::zero());
    fx->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    fx->SetActive(true);
    if (auto* particles = fx->GetComponent<engine::ParticleSystem>()) particles->Play();
  }
  if (destructionSFX) engine::AudioSource::PlayClipAtPoint(destructionSFX, centre);
  // The items get the same delay as the fade. With the defaults they grow from 5 to 5.25 seconds
  // while the prop goes at about 5.5, so they reach their size before it is removed.
  if (auto* drops = GetComponent<DropItems>())
    if (!drops->_DropItems.empty()) drops->StartCoroutine(drops->SpawnItems(fadeMeshDelay));
  if (fadeMesh) StartCoroutine(FadeMesh());
}

void DestructibleProps::OnExplosion(float forceAmt, const engine::Vector3& pos, float radius) {
  if (hasExploded) return;
  // Set before the pieces are touched, so a second blast cannot detach them or start another fade.
  hasExploded = true;
  DisableOwnCollider();
  for (const auto& renderer : childRenderers) {
    if (!renderer) continue;
    engine::GameObject* piece = renderer->gameObject();
    // Detached pieces keep their world position and no longer belong to the prop, which is why
    // FadeMesh has to destroy each one itself.
    piece->transform()->SetParent(nullptr, true);
    if (auto* collider = piece->GetComponent<engine::Collider>()) collider->SetEnabled(true);
    // Pieces that already had a body keep theirs and get no push.
    if (!piece->GetComponent<engine::Rigidbody>())
      piece->AddComponent<engine::Rigidbody>()->AddExplosionForce(forceAmt, pos, radius);
  }
  if (fadeMesh) StartCoroutine(FadeMesh());
}

engine::Routine DestructibleProps::FadeMesh() {
  co_await engine::WaitForSeconds(fadeMeshDelay);
  // The shader is swapped only after the delay, so the pieces keep their normal look while they
  // lie about. Nothing but the shader is taken from faderMaterial.
  for (const auto& renderer : childRenderers)
    if (renderer && faderMaterial)
      if (auto material = renderer->material()) material->shader = faderMaterial->shader;
  float alpha = 1.0f;
  for (float et = 0.0f; et < fadeMeshDuration; et += engine::Time::deltaTime()) {
    // The blend starts from the last alpha, not from 1, so the fade speeds up: with a duration of
    // 0.5, the frame at 0.25 halves whatever opacity is left.
    alpha = engine::Mathf::Lerp(alpha, 0.0f, et / fadeMeshDuration);
    for (const auto& renderer : childRenderers) {
      if (!renderer) continue;
      if (auto material = renderer->material()) {
        // Each piece keeps its own tint; only its opacity goes.
        engine::Color c = material->color();
        c.a = alpha;
        material->SetColor(c);
      }
    }
    co_await engine::NextFrame{};
  }
  // The prop's own object may be among the renderers. It is passed over here because this
  // coroutine still has a wait to run on it, and it is destroyed last.
  for (const auto& renderer : childRenderers)
    if (renderer && renderer->gameObject() != gameObject()) engine::Destroy(renderer->gameObject());
  co_await engine::WaitForEndOfFrame{};
  engine::Destroy(gameObject());
}

}  // namespace Korvane
