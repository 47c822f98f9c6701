#pragma once
#include "engine/math/Color.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

namespace Brannoc {

// Small helpers of the kit.
struct CustomExtensions {
  // The angle's remainder of 360 (sign of the angle kept), less 360 above 180.
  static float WrapAngle(float angle);
  static void SetFade(engine::Text* text, float value);
  // Keeps only the turn about the vertical axis (health bars stay upright).
  static void AnulateRotationExceptY(engine::Transform* transform);
  static engine::Color SetAlpha(engine::Color color, float alpha);
};

}  // namespace Brannoc
