/*
 * Registers both event lists by name; the relays themselves are inline in the class.
 */
#include "game/mission/OnEnableDisableEvents.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(OnEnableDisableEvents) {
  t.Field("OnEnableEvents", &OnEnableDisableEvents::OnEnableEvents)
      .Field("OnDisableEvents", &OnEnableDisableEvents::OnDisableEvents);
}
