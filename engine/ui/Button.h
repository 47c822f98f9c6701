#pragma once
#include "engine/reflect/CustomEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Fires onClick when clicked (press and release on it) or submitted while selected, if it is
// active and interactable.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  ENGINE_COMPONENT(Button, Selectable)

 public:
  CustomEvents onClick;

  void Press();  // what a click does, for code that wants one
  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;
};

}  // namespace engine
