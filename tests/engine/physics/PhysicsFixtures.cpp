#include "PhysicsFixtures.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(physics_test, ContactRecorder) {}
