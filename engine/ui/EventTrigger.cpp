#include "engine/ui/EventTrigger.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(EventTrigger) { t.Field("triggers", &EventTrigger::triggers); }

void EventTrigger::Fire(EventTriggerType type) {
  // A copy: a call may edit the list.
  std::vector<EventTriggerEntry> entries = triggers;
  for (const auto& e : entries)
    if (e.eventID == type) e.callback.Invoke();
}

}  // namespace engine
