/*
 * Stores a 4x4 float matrix that starts as the identity, with builders for placement, projection
 * and view, and separate multiplications for points and directions.
 */
#pragma once
#include "engine/math/Quaternion.h"

namespace engine {

// Column-major 4x4 (m[column][row]); transforms column vectors.
struct Matrix4x4 {
  // The first index picks the column, so a translation sits in m[3][0] to m[3][2].
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Matrix4x4 identity() { return {}; }
  static Matrix4x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);  // left-handed, z in [-1, 1]
  static Matrix4x4 LookAt(const Vector3& eye, const Vector3& target, const Vector3& up);
  Matrix4x4 operator*(const Matrix4x4& o) const;
  Matrix4x4 inverse() const;
  Vector3 MultiplyPoint(const Vector3& p) const;      // with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;   // affine
  Vector3 MultiplyVector(const Vector3& v) const;
};

}  // namespace engine
