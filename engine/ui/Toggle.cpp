/*
 * Holds an on/off state and keeps its graphic, its group and its listeners in step with it.
 * Clicks, submits and both setters pass through Set, which may refuse to switch off and otherwise
 * stores the state before it tells anyone.
 */
#include "engine/ui/Toggle.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER(Toggle) {
  t.Property("isOn", &Toggle::isOn, &Toggle::SetIsOnWithoutNotify)
      .Field("graphic", &Toggle::graphic)
      .Field("group", &Toggle::group)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::Awake() {
  Selectable::Awake();
  ShowGraphic();
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group.Get()) {
    g->RegisterToggle(this);
    // Arriving while on turns the group's other toggles off, so the one enabled last wins.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group.Get()) g->UnregisterToggle(this);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::Set(bool value, bool notify) {
  if (isOn_ == value) return;
  ToggleGroup* g = group.Get();
  // Only active toggles count as another one on, and a toggle that is itself inactive may be
  // switched off freely.
  if (!value && g && !g->allowSwitchOff && isActiveAndEnabled()) {
    // The last toggle on in such a group stays on.
    bool another = false;
    for (Toggle* t : g->ActiveToggles())
      if (t != this) another = true;
    if (!another) return;
  }
  isOn_ = value;
  ShowGraphic();
  // The others go off, and their listeners hear it, before this toggle's own listeners do; that
  // happens even when notify is false.
  if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetGroup(ToggleGroup* g) {
  // The old group can be reached only through this reference, so the toggle leaves it before the
  // reference is replaced.
  if (ToggleGroup* old = group.Get()) old->UnregisterToggle(this);
  group = g;
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool value) { Set(value, true); }
void Toggle::SetIsOnWithoutNotify(bool value) { Set(value, false); }

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnSubmit(BaseEventData&) {
  if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace engine
