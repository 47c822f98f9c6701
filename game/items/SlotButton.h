#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace Korvane {

constexpr float kDimmedSlotAlpha = 0.2f;

// What the inventory slots share: the slot's button calls the identifier's select, and a busy
// slot is greyed out and not pressable.
template <class T>
void BindSlotButton(T& identifier, void (T::*select)()) {
  auto* button = identifier.template GetComponent<engine::Button>();
  if (!button) return;
  const engine::Ref<T> self(&identifier);
  button->onClick.AddListener([self, select] {
    if (self) (self.Get()->*select)();
  });
}

inline void DimSlot(engine::Behaviour& identifier, bool busy) {
  if (auto* button = identifier.GetComponent<engine::Button>()) button->interactable = !busy;
  if (auto* group = identifier.GetComponent<engine::CanvasGroup>()) group->SetAlpha(busy ? kDimmedSlotAlpha : 1.0f);
}

}  // namespace Korvane
