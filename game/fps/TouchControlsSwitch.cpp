#include "game/fps/TouchControlsSwitch.h"

#include "engine/input/Input.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/CameraController.h"

ENGINE_REGISTER_NS(Korvane, TouchControlsSwitch) {
  t.Field("TouchControls", &Korvane::TouchControlsSwitch::TouchControls);
}

namespace Korvane {

void TouchControlsSwitch::Awake() {
  const bool touch = engine::Input::touchSupported();
  if (TouchControls) TouchControls->SetActive(touch);
  // Fingers need a free pointer: the look rig must not lock it when it starts.
  if (!touch) return;
  engine::Transform* root = transform()->root();
  if (auto* rig = root->gameObject()->GetComponentInChildren<CameraController>(true)) rig->hideCursor = false;
}

}  // namespace Korvane
