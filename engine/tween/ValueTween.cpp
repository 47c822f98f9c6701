/*
 * Supplies the arithmetic that ValueTween needs for each type it can animate: float, Vector2,
 * Vector3, Color and Quaternion. The first four share plain component-wise formulas, while
 * Quaternion replaces them with rotations, where adding means multiplying and scaling means
 * turning by a part of the angle. A further type needs the same four specialisations.
 */
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <>
float ValueTween<float>::Mix(const float& a, const float& b, float e) {
  // Gives the end value itself at e = 1. Other values weigh both ends, so 2 to 10 at e = 0.25 is
  // 1.5 + 2.5 = 4, and e above 1 overshoots.
  if (e == 1.0f) return b;
  return a * (1.0f - e) + b * e;
}
template <>
float ValueTween<float>::Add(const float& a, const float& b) { return a + b; }
template <>
float ValueTween<float>::Sub(const float& a, const float& b) { return a - b; }
template <>
float ValueTween<float>::Scale(const float& a, float s) { return a * s; }

template <>
Vector2 ValueTween<Vector2>::Mix(const Vector2& a, const Vector2& b, float e) {
  if (e == 1.0f) return b;
  return a * (1.0f - e) + b * e;
}
template <>
Vector2 ValueTween<Vector2>::Add(const Vector2& a, const Vector2& b) { return a + b; }
template <>
Vector2 ValueTween<Vector2>::Sub(const Vector2& a, const Vector2& b) { return a - b; }
template <>
Vector2 ValueTween<Vector2>::Scale(const Vector2& a, float s) { return a * s; }

template <>
Vector3 ValueTween<Vector3>::Mix(const Vector3& a, const Vector3& b, float e) {
  if (e == 1.0f) return b;
  return a * (1.0f - e) + b * e;
}
template <>
Vector3 ValueTween<Vector3>::Add(const Vector3& a, const Vector3& b) { return a + b; }
template <>
Vector3 ValueTween<Vector3>::Sub(const Vector3& a, const Vector3& b) { return a - b; }
template <>
Vector3 ValueTween<Vector3>::Scale(const Vector3& a, float s) { return a * s; }

template <>
Color ValueTween<Color>::Mix(const Color& a, const Color& b, float e) {
  if (e == 1.0f) return b;
  return a * (1.0f - e) + b * e;
}
template <>
Color ValueTween<Color>::Add(const Color& a, const Color& b) { return a + b; }
template <>
Color ValueTween<Color>::Sub(const Color& a, const Color& b) { return a - b; }
template <>
Color ValueTween<Color>::Scale(const Color& a, float s) { return a * s; }

template <>
Quaternion ValueTween<Quaternion>::Mix(const Quaternion& a, const Quaternion& b, float e) {
  if (e == 1.0f) return b;
  // Both ends skip the slerp, so a finished or rewound rotation is exactly the one given.
  if (e == 0.0f) return a;
  return Quaternion::SlerpUnclamped(a, b, e);
}
// Applies a first, then b. The order matters, because quaternion products do not commute.
template <>
Quaternion ValueTween<Quaternion>::Add(const Quaternion& a, const Quaternion& b) { return b * a; }
// The turn that leads from b to a: Add(b, Sub(a, b)) is a * Inverse(b) * b, which is a again.
template <>
Quaternion ValueTween<Quaternion>::Sub(const Quaternion& a, const Quaternion& b) { return a * Quaternion::Inverse(b); }
// Keeps the axis and multiplies the angle, so a 90 degree turn scaled by 0.5 is 45 degrees about
// the same axis.
template <>
Quaternion ValueTween<Quaternion>::Scale(const Quaternion& a, float s) {
  float angle;
  Vector3 axis;
  a.ToAngleAxis(angle, axis);
  return Quaternion::AngleAxis(angle * s, axis);
}

}  // namespace engine
