#pragma once
#include <memory>

#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A sprite (or a plain colour without one). Filled images show fillAmount of themselves,
// for bars and timers.
class Image : public Graphic {
  ENGINE_COMPONENT(Image, Graphic)

 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;  // "imageType" in scene files
  bool preserveAspect = false;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);  // clamped to 0..1

  void SetNativeSize();  // the sprite's pixel size
  Vector2 PreferredSize() const override;

 private:
  float fillAmount_ = 1.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Image::Type, {"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3})
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3},
                  {"Radial360", 4})
