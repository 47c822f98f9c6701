/*
 * Registers the joint's fields and ties its stay in the physics world to being enabled.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(Joint) {
  t.Field("connectedBody", &Joint::connectedBody)
      .Field("breakForce", &Joint::breakForce)
      .Field("breakTorque", &Joint::breakTorque)
      .Field("enableCollision", &Joint::enableCollision);
}

Joint::~Joint() {
  // Leaving the world clears world_, so a joint disabled before its destruction is not removed
  // twice.
  if (world_) world_->RemoveJoint(this);
}

void Joint::OnEnable() { PhysicsWorld::Get().AddJoint(this); }

void Joint::OnDisable() {
  if (world_) world_->RemoveJoint(this);
}

}  // namespace engine
