/*
 * Turns pointer and selection events into three flags, derives one state from them and paints that
 * state on the target graphic as a tint. The event handlers store their flag before they call
 * ApplyTint, which works the state out afresh. LateUpdate applies the tint again, so a change that
 * raises no event here, such as a script clearing interactable, reaches the graphic too.
 */
#include "engine/ui/Selectable.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace engine {

ENGINE_REGISTER(Selectable) {
  t.Field("interactable", &Selectable::interactable)
      .Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("targetGraphic", &Selectable::targetGraphic)
      .Method("Select", &Selectable::Select);
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

void Selectable::Select() {
  // While alreadySelecting() holds, the request is dropped, not queued for later.
  if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting()) es->SetSelectedGameObject(gameObject());
}

Selectable::State Selectable::currentState() const {
  // The order of these tests is the priority: a widget that is pressed, selected and hovered at
  // once reports Pressed, and one that is not interactable reports Disabled whatever its flags
  // say.
  if (!IsInteractable()) return State::Disabled;
  if (pointerDown_) return State::Pressed;
  if (hasSelection_) return State::Selected;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  if (transition != Transition::ColorTint) {
    g->tint = Color::white();
    return;
  }
  Color c = colors.normalColor;
  switch (currentState()) {
    case State::Normal: break;
    case State::Highlighted: c = colors.highlightedColor; break;
    case State::Pressed: c = colors.pressedColor; break;
    case State::Selected: c = colors.selectedColor; break;
    case State::Disabled: c = colors.disabledColor; break;
  }
  g->tint = c * colors.colorMultiplier;
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  // Without this, a widget disabled in the middle of a press would still count as pressed when it
  // is enabled again.
  pointerInside_ = pointerDown_ = hasSelection_ = false;
  if (Graphic* g = targetGraphic.Get()) g->tint = Color::white();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  if (IsInteractable()) Select();
  pointerDown_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  pointerDown_ = false;
  ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  ApplyTint();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  ApplyTint();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  ApplyTint();
}

}  // namespace engine
