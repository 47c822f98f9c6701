/*
 * Runs a throw as a coroutine: holster the weapon in hand, play the clip, wait, draw the same
 * weapon and switch this object off. The throwing flag exists here and in gc_AmmoManager, and the
 * two are set and cleared together. EndThrow does the clearing, both at the normal end and from
 * OnDisable when the throw is cut short.
 */
#include "game/fps/WeaponThrowable.h"

#include <functional>

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/gc_AmmoManager.h"

ENGINE_REGISTER_NS(Korvane, WeaponThrowable) {
  using W = Korvane::WeaponThrowable;
  t.Field("ItemName", &W::ItemName)
      .Field("WeaponObject", &W::WeaponObject)
      .Field("ItemRenderer", &W::ItemRenderer)
      .Field("_Animation", &W::_Animation)
      .Field("throwAnimation", &W::throwAnimation)
      .Field("AnimationSpeed", &W::AnimationSpeed)
      .Field("AnimationNormalizedTime", &W::AnimationNormalizedTime)
      .Field("isThrowing", &W::isThrowing)
      .Method("Throw", &W::Throw);
}

namespace Korvane {

namespace {

// A layer belongs to a single object and is not inherited, so the whole subtree is walked.
void SetLayerDeep(engine::Transform* t, int layer) {
  t->gameObject()->layer = layer;
  for (engine::Transform* child : t->children()) SetLayerDeep(child, layer);
}

}  // namespace

void WeaponThrowable::Start() {
  // Drawn by the weapon camera only, like the weapons.
  const int weaponLayer = engine::LayerMask::NameToLayer("Weapon");
  // A negative number means that the project has no such layer; the model then keeps its own.
  if (ItemRenderer && weaponLayer >= 0) SetLayerDeep(ItemRenderer->transform(), weaponLayer);
}

void WeaponThrowable::Throw() {
  if (isThrowing) return;
  StartCoroutine(ThrowRoutine());
}

engine::Routine WeaponThrowable::ThrowRoutine() {
  if (ItemRenderer) ItemRenderer->SetActive(true);
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  WeaponHandler* handler = engine::FindObjectOfType<WeaponHandler>();
  engine::Transform* inHand = ammo ? ammo->_currentWeapon.Get() : nullptr;
  // Kept across the waits so that the same weapon comes back. With -1, for no handler or nothing
  // in hand, the throw neither holsters nor draws.
  const int weaponId = handler && inHand ? handler->GetWeaponID(inHand) : -1;
  if (weaponId >= 0) handler->UnequipCurrentWeapon(weaponId);
  isThrowing = true;
  if (ammo) ammo->isThrowing = true;

  // Stays 0 when the clip is missing, so the routine still passes through both waits and restores
  // the weapon.
  float length = 0.0f;
  engine::Animation* animation = _Animation.Get();
  if (animation && animation->GetState(throwAnimation)) {
    engine::AnimationState* state = animation->GetState(throwAnimation);
    state->speed = AnimationSpeed;
    animation->Play(throwAnimation);
    length = state->length();
  } else {
    engine::Log::Warning("WeaponThrowable \"" + gameObject()->name + "\": no clip \"" + throwAnimation +
                         "\" to play; the throw ends at once");
  }
  co_await engine::WaitForSeconds(length);
  // A slow holster still running would switch the weapon off after it is drawn again.
  co_await engine::WaitWhile(&WeaponThrowable::HolsterRunning);

  EndThrow();
  if (weaponId >= 0) {
    // Looked up again, because the handler found at the start may be gone after the waits.
    if (WeaponHandler* h = engine::FindObjectOfType<WeaponHandler>()) h->EquipCurrentWeapon(weaponId);
  }
  // EndThrow has already cleared isThrowing, so the OnDisable that follows has nothing left to
  // undo.
  gameObject()->SetActive(false);
}

// Polled by the wait in ThrowRoutine. Without a manager it returns false, so the wait cannot hang.
bool WeaponThrowable::HolsterRunning() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  return ammo && ammo->isEquipping;
}

void WeaponThrowable::EndThrow() {
  isThrowing = false;
  if (gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get()) ammo->isThrowing = false;
}

void WeaponThrowable::OnDisable() {
  // A throw cut off (the hand switched off halfway) must not leave the weapons locked.
  if (isThrowing) EndThrow();
}

}  // namespace Korvane
