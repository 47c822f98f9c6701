/*
 * Turns wired event entries into method calls looked up by name. Reading a scene list resolves
 * each target, converts its constant argument and checks through CanCall that the method exists;
 * Invoke later passes copies of the entries to Call, which looks the method up again on the live
 * object. CanCall and Call share FindOn and test the object's own methods first, so both resolve a
 * name by the same rule. Write and Remap serve the state dump and copying.
 */
#include "engine/reflect/CustomEvents.h"

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {
// Takes the first component, in list order, that matches the name and has the method. The name may
// be the short or the full type name, and an empty one matches each component. A matching
// component without the method does not end the search. owner receives the type FindMethod
// reports, which Call needs to convert the pointer.
const MethodInfo* FindOn(const GameObject& go, const std::string& component, const std::string& method,
                         Component** on, const TypeInfo** owner) {
  for (const auto& c : go.components()) {
    if (!component.empty() && c->GetType().name != component && c->GetType().fullName != component) continue;
    if (const MethodInfo* m = c->GetType().FindMethod(method, owner)) {
      *on = c.get();
      return m;
    }
  }
  return nullptr;
}

// The JSON form alone picks the kind, since the method is not known yet: 3 becomes an int, 3.0 a
// float, [1, 2, 3] a Vector3. Call converts to the parameter's kind when the event fires. Integers
// are tested before numbers in general because is_number() is true for both.
bool ValueFromJson(const nlohmann::json& j, LoadContext& ctx, Value& out, std::string& error) {
  if (j.is_boolean()) out = j.get<bool>();
  else if (j.is_number_integer()) {
    int n = 0;
    if (!JsonRead::Get(j, n, error)) return false;
    out = n;
  } else if (j.is_number()) {
    float f = 0.0f;
    if (!JsonRead::Get(j, f, error)) return false;
    out = f;
  } else if (j.is_string()) out = j.get<std::string>();
  else if (j.is_array() && j.size() == 3) {
    Vector3 v;
    if (!detail::ReadFloats(j, &v.x, 3, error)) return false;
    out = v;
  } else if (j.is_object() && j.contains("ref")) {
    GameObject* go = ctx.ResolveObject(j, error);
    if (!go) return false;
    out = Ref<Object>(go);
  } else if (j.is_null()) {
    out = std::monostate{};
  } else {
    error = "unsupported argument " + detail::JsonKindName(j);
    return false;
  }
  return true;
}

nlohmann::json ValueToJson(const Value& v, DumpContext& ctx) {
  switch (KindOf(v)) {
    case ArgKind::Bool: return std::get<bool>(v);
    case ArgKind::Int: return std::get<int>(v);
    case ArgKind::Float: return std::get<float>(v);
    case ArgKind::String: return std::get<std::string>(v);
    case ArgKind::Vector3: {
      const Vector3& x = std::get<Vector3>(v);
      // The braces build a JSON array of three numbers, the form ValueFromJson reads back as a
      // Vector3.
      return {x.x, x.y, x.z};
    }
    case ArgKind::Object: return ctx.NameObject(std::get<Ref<Object>>(v).Get());
    default: return nullptr;
  }
}
}  // namespace

// Checks only that the name resolves, not that the argument suits the method; a mismatch shows up
// in Call as a log line.
bool CustomEvents::CanCall(const GameObject& target, const std::string& component, const std::string& method,
                           std::string& error) {
  if (component.empty() && GameObject::IsOwnMethod(method)) return true;
  Component* on = nullptr;
  const TypeInfo* owner = nullptr;
  if (FindOn(target, component, method, &on, &owner)) return true;
  error = "object \"" + target.name + "\" has no method \"" + method + "\"" +
          (component.empty() ? std::string() : " on a " + component);
  return false;
}

void CustomEvents::Call(const EventCall& call) {
  GameObject* go = call.target.Get();
  if (!go) return;
  if (call.component.empty() && GameObject::IsOwnMethod(call.method)) {
    go->InvokeOwnMethod(call.method, call.argument);
    return;
  }
  Component* on = nullptr;
  const TypeInfo* owner = nullptr;
  const MethodInfo* m = FindOn(*go, call.component, call.method, &on, &owner);
  if (!m) return;
  Value arg;
  // The method wrapper reads the Value by its exact kind, so the argument must be converted to
  // m->arg before invoke.
  if (!ConvertValue(call.argument, m->arg, arg)) {
    Log::Error("Event call " + go->name + "." + call.method + ": expects " + ArgKindName(m->arg) + "; call skipped");
    return;
  }
  // The wrapper casts its void* straight back to the type it was registered for. self() of that
  // type makes the pointer, because a Component* may differ in address from the derived object.
  m->invoke(owner->self(on), arg);
}

void CustomEvents::Invoke() const {
  // Copy: a call may edit this very list (or destroy its owner).
  std::vector<EventCall> snapshot = calls;
  // Copied for the same reason: a listener added or removed during this firing counts from the
  // next one on.
  std::vector<std::function<void()>> listeners = listeners_;
  for (const auto& c : snapshot) Call(c);
  for (auto& l : listeners)
    if (l) l();
}

// All or nothing: entries gather in a local list, and v changes only once each has passed. Errors
// carry the position, as in "[2].target: ...".
bool FieldTraits<CustomEvents>::Read(CustomEvents& v, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
  if (!in.is_array()) {
    error = "expected a list of event calls, got " + detail::JsonKindName(in);
    return false;
  }
  std::vector<EventCall> calls;
  for (size_t i = 0; i < in.size(); ++i) {
    const auto& e = in[i];
    std::string where = "[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("target") || !e.contains("method") || !e["method"].is_string()) {
      error = where + ": expected {\"target\": ..., \"method\": \"Name\"}";
      return false;
    }
    // A misspelt key such as "args" is an error here, not a silently missing argument.
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "target" && it.key() != "method" && it.key() != "component" && it.key() != "arg") {
        error = where + ": unknown key \"" + it.key() + "\"";
        return false;
      }
    EventCall call;
    nlohmann::json ref = e["target"].is_number() ? nlohmann::json{{"ref", e["target"]}} : e["target"];
    GameObject* go = ctx.ResolveObject(ref, error);
    if (!go) {
      error = where + ".target: " + error;
      return false;
    }
    call.target = go;
    call.method = e["method"].get<std::string>();
    if (e.contains("component")) {
      if (!e["component"].is_string()) {
        error = where + ".component: expected a type name";
        return false;
      }
      call.component = e["component"].get<std::string>();
    }
    if (e.contains("arg") && !ValueFromJson(e["arg"], ctx, call.argument, error)) {
      error = where + ".arg: " + error;
      return false;
    }
    // Fields are read once every object and component of the file exists, so the method can be
    // checked here.
    if (!CustomEvents::CanCall(*go, call.component, call.method, error)) {
      error = where + ": " + error;
      return false;
    }
    calls.push_back(std::move(call));
  }
  // Replaces only the wired calls; listeners added from code stay.
  v.calls = std::move(calls);
  return true;
}

nlohmann::json FieldTraits<CustomEvents>::Write(const CustomEvents& v, DumpContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& c : v.calls) {
    nlohmann::json e = {{"target", ctx.NameObject(c.target.Get())}, {"method", c.method}};
    if (!c.component.empty()) e["component"] = c.component;
    if (KindOf(c.argument) != ArgKind::None) e["arg"] = ValueToJson(c.argument, ctx);
    out.push_back(std::move(e));
  }
  return out;
}

// Null references are left alone. A target whose mapped object is not a GameObject becomes null,
// and Call then skips it. Objects captured inside listeners cannot be reached from here and stay
// as they were.
void FieldTraits<CustomEvents>::Remap(CustomEvents& v, const RefRemap& map) {
  for (auto& c : v.calls) {
    if (GameObject* g = c.target.Get()) c.target = dynamic_cast<GameObject*>(map.Map(g));
    if (auto* o = std::get_if<Ref<Object>>(&c.argument))
      if (Object* obj = o->Get()) *o = Ref<Object>(map.Map(obj));
  }
}

}  // namespace engine
