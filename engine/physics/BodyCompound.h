#pragma once
#include "engine/physics/PhysicsEntries.h"

namespace engine {

// Builds a body's Bullet rigid body from its solid parts and settings: the compound of the
// parts about the centre of mass (the volume centre of the parts), mass, inertia, flags,
// damping, freezes, material and continuous detection. The body is out of the Bullet world
// while this runs; the caller puts it back.
struct BodyCompound {
  // Returns whether the centre of mass moved.
  static bool Rebuild(BodyEntry& b, const btTransform& objectPose, const btVector3& gravity);
};

}  // namespace engine
