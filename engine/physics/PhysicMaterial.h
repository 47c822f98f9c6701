#pragma once
#include <string>

#include "engine/reflect/FieldTraits.h"

namespace engine {

// Surface properties of a collider. The name identifies the surface to game code (decals and
// footstep sounds look it up); an empty name means the collider has no material.
struct PhysicMaterial {
  std::string name;
  float dynamicFriction = 0.6f;
  float staticFriction = 0.6f;
  float bounciness = 0.0f;

  bool operator==(const PhysicMaterial&) const = default;
  static void Reflect(RecordBuilder<PhysicMaterial>& b) {
    b.Field("name", &PhysicMaterial::name)
        .Field("dynamicFriction", &PhysicMaterial::dynamicFriction)
        .Field("staticFriction", &PhysicMaterial::staticFriction)
        .Field("bounciness", &PhysicMaterial::bounciness);
  }
};

}  // namespace engine
