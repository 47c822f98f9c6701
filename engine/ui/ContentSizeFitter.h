#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

// Sizes its own rectangle to its content (a layout group's children, or a text) on the axes
// asked for.
class ContentSizeFitter : public Behaviour {
  ENGINE_COMPONENT(ContentSizeFitter, Behaviour)

 public:
  enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ContentSizeFitter::FitMode, {"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2})
