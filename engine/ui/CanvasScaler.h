#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

class Canvas;

// Sets the scale factor of the root canvas on its object. ScaleWithScreenSize blends the width
// and height ratios to the reference resolution in log space (0 = match width, 1 = height).
class CanvasScaler : public Behaviour {
  ENGINE_COMPONENT(CanvasScaler, Behaviour)

 public:
  enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;
  Vector2 referenceResolution{800, 600};
  float matchWidthOrHeight = 0.0f;
  float referenceDpi = 96.0f;

  void Apply(Canvas& canvas) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CanvasScaler::ScaleMode, {"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1},
                  {"ConstantPhysicalSize", 2})
