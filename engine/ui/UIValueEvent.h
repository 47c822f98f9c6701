#pragma once
#include <functional>
#include <vector>

#include "engine/reflect/CustomEvents.h"

namespace engine {

// A widget's change event with the new value: the designer's calls (a call without its own
// argument is given the value, when its method takes one) and then the listeners added in code.
template <class T>
class UIValueEvent {
 public:
  CustomEvents persistent;

  void AddListener(std::function<void(T)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t GetPersistentEventCount() const { return persistent.GetPersistentEventCount(); }
  void Invoke(T value) const;

 private:
  std::vector<std::function<void(T)>> listeners_;
};

// Calls one designer call, passing `value` when the call has no constant argument.
void InvokeWithDynamicValue(const EventCall& call, const Value& value);

template <class T>
void UIValueEvent<T>::Invoke(T value) const {
  std::vector<EventCall> calls = persistent.calls;
  auto listeners = listeners_;
  Value v;
  if constexpr (std::is_same_v<T, Vector2>)
    v = Vector3(value.x, value.y, 0.0f);
  else
    v = value;
  for (const auto& c : calls) InvokeWithDynamicValue(c, v);
  for (auto& l : listeners)
    if (l) l(value);
}

// Scene files write the designer's calls as for CustomEvents.
template <class T>
struct FieldTraits<UIValueEvent<T>> {
  static const char* Kind() { return "event list"; }
  static bool Read(UIValueEvent<T>& v, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
    return FieldTraits<CustomEvents>::Read(v.persistent, in, ctx, error);
  }
  static nlohmann::json Write(const UIValueEvent<T>& v, DumpContext& ctx) {
    return FieldTraits<CustomEvents>::Write(v.persistent, ctx);
  }
  static void Remap(UIValueEvent<T>& v, const RefRemap& map) { FieldTraits<CustomEvents>::Remap(v.persistent, map); }
};

}  // namespace engine
