#pragma once
#include <vector>

#include "game/core/Base.h"
#include "game/core/CanvasElement.h"

namespace Quillet::UI {

// Owns the panels below it: on creation each is woken, subscribed to its events and switched off,
// so every panel starts hidden and already listening; when the manager goes they unsubscribe.
class CanvasManager : public Quillet::Base {
  ENGINE_COMPONENT(CanvasManager, Quillet::Base)

 public:
  std::vector<engine::Ref<CanvasElement>> canvasElements;  // inactive ones included

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Quillet::UI
