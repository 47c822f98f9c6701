/*
 * Keeps the list of toggles that belong together and switches the others off when one turns on.
 * Toggles add themselves when enabled and leave when disabled.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/reflect/Reflect.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER(ToggleGroup) { t.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff).Method("SetAllTogglesOff", &ToggleGroup::SetAllTogglesOff); }

ToggleGroup::~ToggleGroup() = default;

void ToggleGroup::RegisterToggle(Toggle* t) {
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  // Entries whose toggle is gone are swept out along with t.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                 toggles_.end());
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // The loop walks a copy because a listener may enable, disable or regroup a toggle, which
  // changes toggles_ and would invalidate the iteration.
  std::vector<Ref<Toggle>> all = toggles_;
  for (auto& r : all)
    if (Toggle* t = r.Get(); t && t != on && t->isOn()) {
      t->isOn_ = false;  // directly: "the last one on stays on" must not block this
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::SetAllTogglesOff() {
  std::vector<Ref<Toggle>> all = toggles_;
  for (auto& r : all)
    if (Toggle* t = r.Get(); t && t->isOn()) {
      // Bypasses Toggle::Set, which would keep the last toggle on, so the group can end with none
      // on even when allowSwitchOff is false.
      t->isOn_ = false;
      t->ShowGraphic();
      t->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
