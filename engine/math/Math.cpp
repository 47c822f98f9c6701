/*
 * Implements the vector, quaternion, colour, bounds and matrix operations declared in the math
 * headers. Simple formulas are written out here, while slerp, matrix products, inverses and
 * projections convert to glm types and back. Public angles are in degrees except in
 * Vector3::RotateTowards, which takes radians. Degenerate input such as a zero-length vector
 * mostly gets a fixed fallback, so many functions rely on normalized() returning zero or identity
 * instead of dividing by almost nothing.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"

namespace engine {

namespace {
// glm's constructor takes w first, whereas Quaternion lists it last; mixing up the order would
// compile and give wrong rotations.
glm::quat ToGlm(const Quaternion& q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }
// Maps degrees into [0, 360): -30 becomes 330 and 725 becomes 5.
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must come out as 0.
  if (r >= 360.0f) r -= 360.0f;
  return r == 0.0f ? 0.0f : r;  // no "-0"
}
}  // namespace

// Lengths up to 1e-5 count as having no direction and give zero.
Vector2 Vector2::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}
Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
  Vector2 d = target - current;
  float m = d.magnitude();
  // Covers the last step, so the target is hit exactly and not overshot. The zero test matters for
  // a negative maxDelta, where the division below would otherwise be by zero.
  if (m <= maxDelta || m == 0.0f) return target;
  return current + d / m * maxDelta;
}

// Same cutoff as Vector2. AngleAxis, LookRotation and FromToRotation detect an unusable direction
// by testing this result for zero.
Vector3 Vector3::normalized() const {
  float m = magnitude();
  return m > 1e-5f ? *this / m : zero();
}
std::string Vector3::ToString() const {
  char buf[96];
  // Very large components can need more than 96 characters; snprintf then cuts the text but still
  // ends it with a null.
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  return buf;
}
Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
// Turns the direction along the arc and blends the length separately. From (1,0,0) to (0,3,0) at t
// = 0.5 the direction turns 45 degrees and the length is 2, giving about (1.41, 1.41, 0).
Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
  t = Mathf::Clamp01(t);
  float la = a.magnitude(), lb = b.magnitude();
  // A vector this short has no usable direction to turn from or to.
  if (la < 1e-6f || lb < 1e-6f) return LerpUnclamped(a, b, t);
  Vector3 na = a / la, nb = b / lb;
  // Rounding can push the dot product of unit vectors just past 1, where acos returns NaN.
  float dot = Mathf::Clamp(Dot(na, nb), -1.0f, 1.0f);
  float theta = std::acos(dot) * t;
  // The part of nb perpendicular to na. Once normalized, it spans the plane of rotation together
  // with na.
  Vector3 rel = (nb - na * dot);
  if (rel.sqrMagnitude() < 1e-12f) {
    // Parallel or opposite: pick any perpendicular axis for the opposite case.
    if (dot > 0) return LerpUnclamped(a, b, t);
    // The helper axis is chosen well away from na so that the cross product cannot vanish.
    Vector3 axis = Cross(na, std::fabs(na.x) < 0.9f ? right() : up()).normalized();
    rel = axis;
  }
  rel = rel.normalized();
  Vector3 dir = na * std::cos(theta) + rel * std::sin(theta);
  return dir * Mathf::LerpUnclamped(la, lb, t);
}
Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 d = target - current;
  float m = d.magnitude();
  if (m <= maxDistanceDelta || m == 0.0f) return target;
  return current + d / m * maxDistanceDelta;
}
// Direction and length move under separate limits. With 90 degrees between the vectors and a limit
// of pi/6, t is 1/3 and the direction turns 30 degrees.
Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float lc = current.magnitude(), lt = target.magnitude();
  if (lc < 1e-6f || lt < 1e-6f) return MoveTowards(current, target, maxMagnitudeDelta);
  float angle = std::acos(Mathf::Clamp(Dot(current / lc, target / lt), -1.0f, 1.0f));
  // For a near-zero angle the division is skipped and the target direction is taken.
  float t = angle > 1e-6f ? std::min(1.0f, maxRadiansDelta / angle) : 1.0f;
  Vector3 dir = Slerp(current / lc, target / lt, t).normalized();
  return dir * Mathf::MoveTowards(lc, lt, maxMagnitudeDelta);
}
// Each axis is damped on its own, so maxSpeed limits each component and not the overall speed. The
// caller must keep `vel` between calls.
Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& vel, float smoothTime,
                            float deltaTime, float maxSpeed) {
  Vector3 out;
  for (int i = 0; i < 3; ++i) out[i] = Mathf::SmoothDamp(current[i], target[i], vel[i], smoothTime, deltaTime, maxSpeed);
  return out;
}
float Vector3::Angle(const Vector3& from, const Vector3& to) {
  // One square root of the product equals the product of the two lengths.
  float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
  if (denom < 1e-15f) return 0.0f;
  return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}
// Positive when the cross product of from and to points to the same side as axis; a dot product of
// exactly zero also counts as positive.
float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float a = Angle(from, to);
  return Dot(axis, Cross(from, to)) < 0.0f ? -a : a;
}
// Dividing by the squared length means n need not be a unit vector. A zero n gives zero, so
// ProjectOnPlane then returns v unchanged.
Vector3 Vector3::Project(const Vector3& v, const Vector3& n) {
  float sq = n.sqrMagnitude();
  return sq < 1e-15f ? zero() : n * (Dot(v, n) / sq);
}
Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& n) { return v - Project(v, n); }
// n must have unit length. For example, (1,-1,0) against (0,1,0) has dot -1 and becomes (1,1,0).
Vector3 Vector3::Reflect(const Vector3& d, const Vector3& n) { return d - n * (2.0f * Dot(d, n)); }
Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
  float m = v.magnitude();
  return m > maxLength && m > 0.0f ? v * (maxLength / m) : v;
}
// Works per component, so the result may equal neither input; Bounds::Encapsulate uses this to
// build box corners.
Vector3 Vector3::Min(const Vector3& a, const Vector3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Vector3::Max(const Vector3& a, const Vector3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

// One step of a critically damped spring, with `vel` as its memory. From 0 to 10 with vel 0,
// smoothTime 1 and dt 0.1: x is 0.2, e about 0.819, the result about 0.17 and the new vel about
// 3.28.
float Mathf::SmoothDamp(float current, float target, float& vel, float smoothTime, float dt, float maxSpeed) {
  // Keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of exp(-x) that stays between 0 and 1 for x >= 0, so long frames
  // remain stable.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float original = target;
  float maxChange = maxSpeed * smoothTime;
  // Speed is limited by shortening the distance the spring sees. The target moves to match, while
  // `original` keeps the real one for the overshoot test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (vel + omega * change) * dt;
  vel = (vel - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step went past the target on the way up, or reached or passed it on the way
  // down. The value then snaps to the target and stops.
  if ((original - current > 0.0f) == (out > original)) {
    out = original;
    // The dt test avoids 0/0 on a paused frame.
    vel = dt > 0.0f ? (out - original) / dt : 0.0f;
  }
  return out;
}

// eulerAngles takes angles apart in this same order, so the two must change together.
Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(xDeg, Vector3::right());
  Quaternion qy = AngleAxis(yDeg, Vector3::up());
  Quaternion qz = AngleAxis(zDeg, Vector3::forward());
  return qy * qx * qz;
}
// The axis may have any length but zero. A quaternion holds half the angle: 90 degrees about up
// gives y and w of about 0.707.
Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
  Vector3 n = axis.normalized();
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = angleDeg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}
// Builds an orthonormal frame whose z axis is `forward`; `up` is only a hint for the roll.
Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0.0f) return identity();
  Vector3 r = Vector3::Cross(up, f);
  // `up` is zero or parallel to forward, so it cannot fix the roll; the shortest turn from the
  // default forward is used instead.
  if (r.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
  r = r.normalized();
  // Recomputed because the given `up` need not be perpendicular to forward.
  Vector3 u = Vector3::Cross(f, r);
  glm::mat3 m(ToGlm(r), ToGlm(u), ToGlm(f));  // columns: the rotated x, y and z axes
  return FromGlm(glm::normalize(glm::quat_cast(m)));
}
Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
  float d = Vector3::Dot(a, b);
  // For opposite directions both the cross product and 1 + d vanish. Any axis perpendicular to a
  // serves for the half turn, with a second choice when a lies along right().
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The cross product and 1 + d are the wanted quaternion times a common factor. At 90 degrees
  // both parts have size 1, and normalizing gives 0.707 each.
  return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // glm::slerp takes the shorter way round; t outside 0 to 1 extrapolates.
  return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), t)));
}
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation. Flipping b when the dot product is negative keeps the blend on
  // the shorter arc.
  float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
  Quaternion q{a.x + (b.x * sign - a.x) * t, a.y + (b.y * sign - a.y) * t, a.z + (b.z * sign - a.z) * t,
               a.w + (b.w * sign - a.w) * t};
  return q.normalized();
}
float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.0f);
  // Rotations closer than about 0.16 degrees count as equal, because acos is imprecise near 1. The
  // absolute value above makes q and -q compare as the same rotation.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  // Snaps to the target and keeps the division below from being by zero.
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}
Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}
void Quaternion::ToAngleAxis(float& angleDeg, Vector3& axis) const {
  Quaternion q = normalized();
  // Choosing the form with w >= 0 limits the reported angle to 0 to 180 degrees.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  angleDeg = 2.0f * std::acos(std::min(1.0f, q.w)) * Mathf::Rad2Deg;
  float s = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
  // With almost no rotation the axis is undefined, so a fixed unit axis is returned.
  axis = s < 1e-6f ? Vector3::right() : Vector3{q.x / s, q.y / s, q.z / s};
}
Vector3 Quaternion::eulerAngles() const {
  // Rotation matrix M = Ry * Rx * Rz: M12 = -sin x, (M10, M11) give z, (M02, M22) give y.
  Quaternion q = normalized();
  float m12 = 2.0f * (q.y * q.z - q.w * q.x);
  float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
  float ex, ey, ez;
  // Within about 0.26 degrees of vertical the terms used for y and z approach zero, and atan2
  // would return noise.
  if (std::fabs(sx) < 0.99999f) {
    ex = std::asin(sx);
    float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: fold z into y.
    ex = sx > 0 ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
    // With z held at 0 the matrix is Ry * Rx, where m20 is -sin y and m00 is cos y.
    float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    ey = std::atan2(-m20, m00);
    ez = 0.0f;
  }
  // Negative angles come back wrapped: a pitch of -30 reads as 330.
  return {Wrap360(ex * Mathf::Rad2Deg), Wrap360(ey * Mathf::Rad2Deg), Wrap360(ez * Mathf::Rad2Deg)};
}

// Alpha is blended like the other channels, without premultiplying.
Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points exactly on a face count as inside.
bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}
// Grows the box just enough to hold p. With x from -1 to 1 and p.x = 3, the corners become -1 and
// 3, so center.x is 1 and extents.x is 2.
void Bounds::Encapsulate(const Vector3& p) {
  Vector3 lo = Vector3::Min(min(), p), hi = Vector3::Max(max(), p);
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

namespace {
// Reads 16 consecutive floats as columns, so Matrix4x4 must stay m[column][row] without padding.
glm::mat4 ToGlm(const Matrix4x4& m) { return glm::make_mat4(&m.m[0][0]); }
Matrix4x4 FromGlm(const glm::mat4& g) {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) r.m[c][row] = g[c][row];
  return r;
}
}  // namespace

// Scaling the columns of the rotation equals R * S, so a point is scaled, then rotated, then
// moved. Without rotation, scale 2 and translation (1,0,0) take (1,0,0) to (3,0,0).
Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
  glm::mat4 m = glm::mat4_cast(ToGlm(r));
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = glm::vec4(t.x, t.y, t.z, 1.0f);
  return FromGlm(m);
}
// Left-handed, with depth mapped to -1..1. The field of view is vertical and in degrees.
Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
  return FromGlm(glm::perspectiveLH_NO(fovYDeg * Mathf::Deg2Rad, aspect, nearZ, farZ));
}
// A view matrix: it takes world points into a space with the eye at the origin looking along +z.
// The target must differ from the eye, and `up` must not be parallel to the view direction.
Matrix4x4 Matrix4x4::LookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
  return FromGlm(glm::lookAtLH(ToGlm(eye), ToGlm(target), ToGlm(up)));
}
// a * b applies b first, then a.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const { return FromGlm(ToGlm(*this) * ToGlm(o)); }
// The matrix must be invertible; a zero scale on some axis rules that out.
Matrix4x4 Matrix4x4::inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }
Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  // The perspective divide, needed for projection matrices. Points with w of 0 have no finite
  // image and are returned undivided.
  if (r.w != 0.0f) r /= r.w;
  return {r.x, r.y, r.z};
}
// Skips the divide, so it suits matrices such as those from TRS, whose w stays 1.
Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  glm::vec4 r = ToGlm(*this) * glm::vec4(p.x, p.y, p.z, 1.0f);
  return {r.x, r.y, r.z};
}
Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // w = 0 drops the translation, so directions are rotated and scaled but not moved.
  glm::vec4 r = ToGlm(*this) * glm::vec4(v.x, v.y, v.z, 0.0f);
  return {r.x, r.y, r.z};
}

}  // namespace engine
