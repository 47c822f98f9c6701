#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

// One designer-wired call: a method by name on a target object, optionally on one component type
// of it, with an optional constant argument.
struct EventCall {
  Ref<GameObject> target;
  std::string component;  // empty: the object itself ("SetActive") or the first component that has the method
  std::string method;
  Value argument;
};

// A parameterless event list: firing calls every bound call in list order. A target that has
// been destroyed, or that no longer has the method, is skipped. Listeners added from code run
// after the designer's calls.
class CustomEvents {
 public:
  std::vector<EventCall> calls;

  void Invoke() const;
  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t GetPersistentEventCount() const { return calls.size(); }

  // Whether a call can be bound (used by the scene loader's checks).
  static bool CanCall(const GameObject& target, const std::string& component, const std::string& method,
                      std::string& error);
  static void Call(const EventCall& call);

 private:
  std::vector<std::function<void()>> listeners_;
};

// In scene files: [ {"target": {"ref": 12}, "method": "Show"},
//                   {"target": {"ref": 30}, "method": "SetActive", "arg": true},
//                   {"target": {"ref": 7}, "component": "AudioSource", "method": "Play"} ]
// ("target": 12 is accepted as a short form of {"ref": 12}).
template <>
struct FieldTraits<CustomEvents> {
  static const char* Kind() { return "event list"; }
  static bool Read(CustomEvents& v, const nlohmann::json& in, LoadContext& ctx, std::string& error);
  static nlohmann::json Write(const CustomEvents& v, DumpContext& ctx);
  static void Remap(CustomEvents& v, const RefRemap& map);
};

}  // namespace engine
