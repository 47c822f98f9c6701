/*
 * Filters trigger contacts by tag and fires one event list for entering and another for leaving,
 * keeping no count of who is inside.
 */
#include "game/mission/OnTriggerEnterExit.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(OnTriggerEnterExit) {
  t.Field("ActivatorTag", &OnTriggerEnterExit::ActivatorTag)
      .Field("OnTriggerEnterEvents", &OnTriggerEnterExit::OnTriggerEnterEvents)
      .Field("OnTriggerExitEvents", &OnTriggerEnterExit::OnTriggerExitEvents);
}

// Matching colliders are not merged: two entering invoke the list twice.
void OnTriggerEnterExit::OnTriggerEnter(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag(ActivatorTag)) OnTriggerEnterEvents.Invoke();
}

void OnTriggerEnterExit::OnTriggerExit(engine::Collider* other) {
  if (other && other->gameObject()->CompareTag(ActivatorTag)) OnTriggerExitEvents.Invoke();
}
