/*
 * Registers both recorder components and supplies the enter callback with which Eater destroys its
 * visitor.
 */
#include "PhysicsFixtures.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(physics_test, ContactRecorder) {}
ENGINE_REGISTER_NS(physics_test, Eater) {}

namespace physics_test {

void Eater::OnTriggerEnter(engine::Collider* other) {
  // Recorded first, because the name is read from the collider that the next line destroys.
  ContactRecorder::OnTriggerEnter(other);
  engine::DestroyImmediate(other->gameObject());
}

}  // namespace physics_test
