#pragma once
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"

namespace engine {

class Graphic;

// What a pointer hit: the topmost graphic under it.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  Ref<Camera> camera;  // the event camera of its canvas (null for overlays)
  Vector3 worldPosition;
  Vector2 screenPosition;
  int sortingOrder = 0;
  int depth = 0;  // draw order within the canvas
  bool isValid() const { return static_cast<bool>(gameObject); }
};

class BaseEventData {
 public:
  virtual ~BaseEventData() = default;
  Ref<GameObject> selectedObject;
  bool used = false;
  void Use() { used = true; }
};

// One pointer (the mouse, id -1, or a finger, id = its finger id) as the handlers see it.
// Positions are screen pixels from the bottom-left corner.
class PointerEventData : public BaseEventData {
 public:
  enum class InputButton { Left = 0, Right = 1, Middle = 2 };
  int pointerId = -1;
  Vector2 position;
  Vector2 delta;          // movement since the previous frame
  Vector2 pressPosition;
  Vector2 scrollDelta;
  InputButton button = InputButton::Left;
  int clickCount = 0;
  float clickTime = 0.0f;  // unscaled time of the last press
  bool dragging = false;
  bool eligibleForClick = false;
  bool useDragThreshold = true;
  Ref<GameObject> pointerEnter;     // the object under the pointer that got the enter
  Ref<GameObject> pointerPress;     // the object that got the press
  Ref<GameObject> lastPress;
  Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
  Ref<GameObject> pointerDrag;      // the object being dragged
  std::vector<Ref<GameObject>> hovered;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;

  Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
  Camera* pressEventCamera() const { return pointerPressRaycast.camera.Get(); }
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
