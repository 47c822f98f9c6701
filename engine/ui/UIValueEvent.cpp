/*
 * Routes a UI event's value to one designer call. A call with its own constant goes straight to
 * CustomEvents; otherwise the first component that passes the name filter and has the method gets
 * the value, converted to its parameter kind.
 */
#include "engine/ui/UIValueEvent.h"

#include "engine/runtime/Log.h"

namespace engine {

void InvokeWithDynamicValue(const EventCall& call, const Value& value) {
  GameObject* go = call.target.Get();
  if (!go) return;
  if (KindOf(call.argument) != ArgKind::None) {
    CustomEvents::Call(call);
    return;
  }
  for (const auto& c : go->components()) {
    if (!call.component.empty() && c->GetType().name != call.component && c->GetType().fullName != call.component) continue;
    const TypeInfo* owner = nullptr;
    const MethodInfo* m = c->GetType().FindMethod(call.method, &owner);
    if (!m) continue;
    Value arg;
    if (m->arg != ArgKind::None && !ConvertValue(value, m->arg, arg)) {
      Log::Error("Event call " + go->name + "." + call.method + ": expects " + ArgKindName(m->arg) + ", the event gives " +
                 ArgKindName(KindOf(value)) + "; call skipped");
      return;
    }
    // A method without a parameter still runs, with an empty Value and the event's value dropped.
    m->invoke(owner->self(c.get()), m->arg == ArgKind::None ? Value{} : arg);
    return;
  }
  CustomEvents::Call(call);  // the object's own methods (SetActive)
}

}  // namespace engine
