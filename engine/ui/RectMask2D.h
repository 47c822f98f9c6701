#pragma once
#include "engine/object/Behaviour.h"
#include "engine/render/Camera.h"

namespace engine {

// Clips the graphics below it to its rectangle, for drawing and for pointer hits (the viewport
// of a scroll list).
class RectMask2D : public Behaviour {
  ENGINE_COMPONENT(RectMask2D, Behaviour)

 public:
  // True when every enabled mask above the object contains the point.
  static bool PassesMasks(const GameObject* go, Vector2 screenPoint, Camera* eventCamera);
};

// The same clipping, by the shape of an image on the mask's object; headless the image's
// rectangle is the shape.
class Mask : public RectMask2D {
  ENGINE_COMPONENT(Mask, RectMask2D)

 public:
  bool showMaskGraphic = true;
};

}  // namespace engine
