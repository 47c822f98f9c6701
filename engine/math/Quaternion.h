/*
 * Represents rotations as four floats, composes them and applies them to vectors. The inline
 * inverse, product and vector rotation do no length check, so they rely on the value already
 * having unit length.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Unit quaternion (x, y, z, w). Euler angles are degrees applied z, then x, then y; they read
// back in [0, 360).
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // Exact, component by component: q and -q turn a vector the same way yet compare unequal.
  constexpr bool operator==(const Quaternion&) const = default;

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& deg) { return Euler(deg.x, deg.y, deg.z); }
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
  // Negating x, y and z inverts only a unit quaternion, as there is no division by the squared
  // length.
  static Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
  static float Angle(const Quaternion& a, const Quaternion& b);  // degrees
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  Vector3 eulerAngles() const;
  Quaternion normalized() const;
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  // The right operand acts first: (a * b) * v equals a * (b * v), so swapping the factors changes
  // the result.
  Quaternion operator*(const Quaternion& r) const {
    return {w * r.x + x * r.w + y * r.z - z * r.y, w * r.y + y * r.w + z * r.x - x * r.z,
            w * r.z + z * r.w + x * r.y - y * r.x, w * r.w - x * r.x - y * r.y - z * r.z};
  }
  Vector3 operator*(const Vector3& v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vector3 q{x, y, z};
    // For 90 degrees about y, q is (0, 0.707, 0) and w 0.707; forward (0, 0, 1) gives t = (1.414,
    // 0, 0), and the sum comes out as (1, 0, 0), right.
    const Vector3 t = Vector3::Cross(q, v) * 2.0f;
    return v + t * w + Vector3::Cross(q, t);
  }
};

}  // namespace engine
