/*
 * Turns left clicks and submits into onClick through one shared path, Press, so both obey the same
 * check for active and interactable.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(Button) { t.Field("onClick", &Button::onClick).Method("Press", &Button::Press); }

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine
