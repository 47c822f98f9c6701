/*
 * Computes the scale factor for a canvas from its mode and hands it over through SetScaleFactor,
 * which replaces results that are not positive by 1. Canvas::UpdateRootRect calls Apply before it
 * sizes the rectangle.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER(CanvasScaler) {
  t.Field("uiScaleMode", &CanvasScaler::uiScaleMode)
      .Field("scaleFactor", &CanvasScaler::scaleFactor)
      .Field("referenceResolution", &CanvasScaler::referenceResolution)
      .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
      .Field("referenceDpi", &CanvasScaler::referenceDpi);
}

void CanvasScaler::Apply(Canvas& canvas) const {
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize: canvas.SetScaleFactor(scaleFactor); break;
    case ScaleMode::ConstantPhysicalSize: canvas.SetScaleFactor(Screen::dpi() / (referenceDpi > 0 ? referenceDpi : 96.0f)); break;
    case ScaleMode::ScaleWithScreenSize: {
      // Without a usable reference the canvas keeps its current scale factor, and the division and
      // logarithm are avoided.
      if (referenceResolution.x <= 0 || referenceResolution.y <= 0) break;
      const float lw = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
      const float lh = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
      // On a 1600x600 screen with reference 800x600, lw is 1 and lh is 0; a match of 0.5 gives
      // 2^0.5, about 1.41.
      canvas.SetScaleFactor(std::pow(2.0f, Mathf::Lerp(lw, lh, matchWidthOrHeight)));
      break;
    }
  }
}

}  // namespace engine
