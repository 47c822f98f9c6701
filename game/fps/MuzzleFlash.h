#pragma once
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/ParticleSystem.h"

namespace Korvane {

struct MuzzleFlash {
  engine::Ref<engine::GameObject> muzzleFlash;  // effect template
  engine::Ref<engine::Transform> muzzleFlashLocation;
  engine::Ref<engine::ParticleSystem> flash;  // the spawned effect

  // Makes the firearm's own effect at the muzzle, drawn by the weapon camera (layer "Weapon").
  void Spawn();
  void Play();

  static void Reflect(engine::RecordBuilder<MuzzleFlash>& b);
};

struct AddForceToRigidbodies {
  bool applyForce = true;
  float forceAmount = 10.0f;
  static void Reflect(engine::RecordBuilder<AddForceToRigidbodies>& b);
};

}  // namespace Korvane
