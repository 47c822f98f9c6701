/*
 * Runs a thrown item from its first frame to its removal. Start schedules the removal and, for an
 * item that isn't sticky, the detonation; contacts then go through OnCollisionEnter, where a
 * sticky item joins itself to what it hit and a sound attractor makes its noise. Both paths take
 * their contact from collidedWith, which skips the player, and both finish in Settle. The flags
 * hasStucked and hasMadeSound limit each path to one run.
 */
#include "game/fps/ThrowableItem.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "game/enemies/AudioTarget.h"
#include "game/fps/DontGoThroughThings.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, ThrowableItem) {
  using I = Korvane::ThrowableItem;
  t.Field("ItemName", &I::ItemName)
      .Field("affectRadius", &I::affectRadius)
      .Field("_hitMask", &I::_hitMask)
      .Field("_obstacleMask", &I::_obstacleMask)
      .Field("DetonateFX", &I::DetonateFX)
      .Field("DetonateSFX", &I::DetonateSFX)
      .Field("AttractSoundSFX", &I::AttractSoundSFX)
      .Field("DetonateDelay", &I::DetonateDelay)
      .Field("forceAmtOnRigidbodies", &I::forceAmtOnRigidbodies)
      .Field("damage", &I::damage)
      .Field("KillAllNearby", &I::KillAllNearby)
      .Field("isSticky", &I::isSticky)
      .Field("isSoundAttractor", &I::isSoundAttractor)
      .Field("shouldDetonate", &I::shouldDetonate)
      .Field("destroyObjectOnDetonate", &I::destroyObjectOnDetonate)
      .Field("canHitOurself", &I::canHitOurself)
      .Field("_myController", &I::_myController)
      .Field("OnDetonateEvent", &I::OnDetonateEvent)
      .Field("hasStucked", &I::hasStucked)
      .Field("hasMadeSound", &I::hasMadeSound)
      .Field("collidedWith", &I::collidedWith)
      .Field("_cj", &I::_cj)
      .Method("OnDetonate", &I::OnDetonate);
}

namespace Korvane {

void ThrowableItem::Start() {
  // A sticky item gets no timer here, because its delay counts from the moment it sticks.
  if (!isSticky && shouldDetonate) Invoke(&ThrowableItem::OnDetonate, DetonateDelay);
  // Counted from Start whether or not the item ever lands: with a delay of 5 the object goes after
  // 25 seconds. A sticky item that lands at 3 seconds reaches OnDetonate at 8, well before that.
  engine::Destroy(gameObject(), DetonateDelay + kLingerSeconds);
  if (!GetComponent<DontGoThroughThings>()) gameObject()->AddComponent<DontGoThroughThings>();
  // The thrower has to be stored in _myController before Start runs, or its capsule is not
  // excluded.
  if (!canHitOurself && _myController) {
    auto* capsule = _myController->GetComponent<engine::CharacterController>();
    if (capsule)
      for (engine::Collider* own : GetComponentsInChildren<engine::Collider>(true))
        engine::Physics::IgnoreCollision(own, capsule);
  }
}

void ThrowableItem::OnCollisionEnter(const engine::Collision& collision) {
  if (isSticky) {
    Stick(collision);
    return;
  }
  if (!isSoundAttractor || hasMadeSound) return;
  RememberUnlessPlayer(collision);
  // A first contact with the player leaves this null, so the item stays silent and waits for the
  // next contact.
  if (collidedWith) MakeSound();
}

void ThrowableItem::RememberUnlessPlayer(const engine::Collision& collision) {
  if (collision.gameObject && !collision.gameObject->CompareTag("Player")) collidedWith = collision.transform;
}

void ThrowableItem::MakeSound() {
  hasMadeSound = true;
  auto* noise = gameObject()->AddComponent<Dravik::AudioTarget>();
  noise->clipToPlay = AttractSoundSFX;
  // The effect radius doubles as the distance of the noise.
  noise->AudioRange = affectRadius;
  noise->EnableAudioTarget();
  if (shouldDetonate) Invoke(&ThrowableItem::OnDetonate, DetonateDelay);
  Settle();
}

void ThrowableItem::Stick(const engine::Collision& collision) {
  if (hasStucked) return;
  RememberUnlessPlayer(collision);
  engine::Transform* target = collidedWith.Get();
  if (!target) return;
  auto* body = GetComponent<engine::Rigidbody>();
  // The body is held kinematic while the joint is built, then released below so that the joint can
  // carry it along.
  if (body) body->isKinematic = true;
  if (auto* own = GetComponent<engine::Collider>()) own->isTrigger = true;
  auto* other = target->GetComponent<engine::Rigidbody>();
  // The joint needs a body at the other end. One added here is kinematic, so scenery that had none
  // does not begin to fall.
  if (!other) {
    other = target->gameObject()->AddComponent<engine::Rigidbody>();
    other->isKinematic = true;
  }
  _cj = gameObject()->AddComponent<engine::FixedJoint>();
  _cj->connectedBody = other;
  if (body) body->isKinematic = false;
  if (shouldDetonate) Invoke(&ThrowableItem::OnDetonate, DetonateDelay);
  hasStucked = true;
  Settle();
}

void ThrowableItem::Settle() {
  gameObject()->layer = engine::LayerMask::NameToLayer("Default");
  if (auto* trail = GetComponentInChildren<engine::ParticleSystem>()) trail->Stop();
}

void ThrowableItem::OnDetonate() { engine::Log::Info("OnDetonate"); }

}  // namespace Korvane
