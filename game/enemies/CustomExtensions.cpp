/*
 * Offers small stateless helpers for angles, rotation and fading; those that take a pointer do
 * nothing on null.
 */
#include "game/enemies/CustomExtensions.h"

#include <cmath>

namespace Brannoc {

float CustomExtensions::WrapAngle(float angle) {
  angle = std::fmod(angle, 360.0f);
  // 270 becomes -90 and 540 becomes 180, while -270 stays as it is.
  return angle > 180.0f ? angle - 360.0f : angle;
}

void CustomExtensions::SetFade(engine::Text* text, float value) {
  if (text) text->color.a = value;
}

void CustomExtensions::AnulateRotationExceptY(engine::Transform* transform) {
  if (!transform) return;
  transform->SetEulerAngles({0.0f, transform->eulerAngles().y, 0.0f});
}

engine::Color CustomExtensions::SetAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

}  // namespace Brannoc
