/*
 * Creates a firearm's muzzle effect once and replays it on demand, and registers the settings for
 * pushing rigid bodies. Spawn stores the particle system in flash, and Play restarts that same
 * instance instead of making a new object. Play does nothing while flash is empty.
 */
#include "game/fps/MuzzleFlash.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

namespace Korvane {

void MuzzleFlash::Reflect(engine::RecordBuilder<MuzzleFlash>& b) {
  b.Field("muzzleFlash", &MuzzleFlash::muzzleFlash)
      .Field("muzzleFlashLocation", &MuzzleFlash::muzzleFlashLocation)
      .Field("flash", &MuzzleFlash::flash);
}

// Call it once per firearm: each call makes another effect, and flash refers only to the latest.
void MuzzleFlash::Spawn() {
  if (!muzzleFlash) return;
  if (!muzzleFlashLocation) {
    engine::Log::Warning("Muzzle flash of " + muzzleFlash->name + " has no muzzle location: no flash on shots");
    return;
  }
  engine::GameObject* effect = engine::Instantiate(muzzleFlash.Get(), muzzleFlashLocation.Get());
  const int layer = engine::LayerMask::NameToLayer("Weapon");
  // A negative number means that the layer name is unknown; the effect then keeps the layers of
  // its template. Otherwise the whole hierarchy is changed, since child objects have layers of
  // their own.
  if (layer >= 0) effect->VisitHierarchy(true, [layer](engine::GameObject* go) {
      go->layer = layer;
      return true;
    });
  effect->transform()->SetLocalPosition(engine::Vector3::zero());
  effect->transform()->SetLocalRotation(engine::Quaternion::identity());
  flash = effect->GetComponentInChildren<engine::ParticleSystem>(true);
}

void MuzzleFlash::Play() {
  if (flash) flash->Play();
}

void AddForceToRigidbodies::Reflect(engine::RecordBuilder<AddForceToRigidbodies>& b) {
  b.Field("applyForce", &AddForceToRigidbodies::applyForce).Field("forceAmount", &AddForceToRigidbodies::forceAmount);
}

}  // namespace Korvane
