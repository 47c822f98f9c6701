#include "game/core/CanvasManager.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace Quillet {
// Registered from inside Quillet: the macro takes one namespace name.
ENGINE_REGISTER_NS(UI, CanvasManager) {}
}  // namespace Quillet

namespace Quillet::UI {

void CanvasManager::Awake() {
  canvasElements.clear();
  for (CanvasElement* element : GetComponentsInChildren<CanvasElement>(true))
    if (element->gameObject() != gameObject()) canvasElements.emplace_back(element);
  for (const auto& ref : canvasElements) {
    CanvasElement* element = ref.Get();
    if (!element) continue;
    engine::GameObject* go = element->gameObject();
    // Off and on again, so a panel that starts on still wakes before it subscribes.
    go->SetActive(false);
    go->SetActive(true);
    element->Subscribe();
    element->listening_ = true;
    go->SetActive(false);
  }
}

void CanvasManager::OnDestroy() {
  for (const auto& ref : canvasElements)
    if (CanvasElement* element = ref.Get(); element && element->listening_) {
      element->listening_ = false;
      element->Unsubscribe();
    }
  Base::OnDestroy();
}

}  // namespace Quillet::UI
