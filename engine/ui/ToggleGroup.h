#pragma once
#include <vector>

#include "engine/object/Behaviour.h"

namespace engine {

class Toggle;

// At most one toggle of the group is on; with allowSwitchOff false, exactly one.
class ToggleGroup : public Behaviour {
  ENGINE_COMPONENT(ToggleGroup, Behaviour)

 public:
  ~ToggleGroup() override;
  bool allowSwitchOff = false;

  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  void NotifyToggleOn(Toggle* t);  // turns the others off
  bool AnyTogglesOn() const;
  void SetAllTogglesOff();
  std::vector<Toggle*> ActiveToggles() const;

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
