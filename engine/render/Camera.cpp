/*
 * Registers the camera's fields, keeps enabled cameras listed in the RenderWorld, and converts
 * points between world, viewport and screen. World points go through the unscaled pose into camera
 * space, then through the lens to 0..1 viewport coordinates, and pixelRect stretches those to
 * pixels; the reverse path undoes the same steps. Throughout, z stays the distance along the
 * camera's forward axis. Both directions and the rays share one aspect() and the same half-height
 * formulas, so a change to one has to be made in all.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

ENGINE_REGISTER(Camera) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("targetDisplay", &Camera::targetDisplay);
}

// Uses Find, not Get, because a camera may be destroyed when there is no render world left to
// remove it from.
Camera::~Camera() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}
void Camera::OnEnable() { RenderWorld::Get().Add(this); }
void Camera::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

Camera* Camera::main() {
  RenderWorld* w = RenderWorld::Find();
  if (!w) return nullptr;
  for (Camera* c : w->cameraList())
    if (c->gameObject()->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  RenderWorld* w = RenderWorld::Find();
  return w ? w->cameras() : std::vector<Camera*>();
}

Rect Camera::pixelRect() const {
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  return {rect.x * sw, rect.y * sh, rect.width * sw, rect.height * sh};
}

float Camera::aspect() const {
  // Only a positive override counts, so SetAspect with zero or less acts like ResetAspect.
  // Otherwise a full rect on a 1280 by 720 screen gives about 1.78.
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  Rect p = pixelRect();
  // A rect without height falls back to a square view instead of dividing by zero.
  return p.height > 0.0f ? p.width / p.height : 1.0f;
}

namespace {
// The camera's pose without scale: views do not stretch with a scaled parent.
void Pose(const Camera& c, Vector3& pos, Quaternion& rot) {
  const Transform* t = c.transform();
  pos = t ? t->position() : Vector3();
  rot = t ? t->rotation() : Quaternion::identity();
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 pos;
  Quaternion rot;
  Pose(*this, pos, rot);
  // Moves the point into camera space: subtract the position first, then undo the rotation.
  // Swapping the two would rotate about the world origin.
  Vector3 v = Quaternion::Inverse(rot) * (world - pos);
  const float a = aspect();
  float nx, ny;
  if (orthographic) {
    nx = v.x / (orthographicSize * a);
    ny = v.y / orthographicSize;
  } else {
    // Half the view height at distance 1. At 60 degrees it is about 0.577, so at z = 10 a point
    // 5.77 up gives ny = 1, the top edge.
    const float th = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the division finite for points level with the camera. Negative z is kept, so a point
    // behind comes out mirrored in x and y, and callers have to check the sign of the returned z.
    const float z = std::fabs(v.z) > 1e-6f ? v.z : 1e-6f;
    nx = v.x / (z * th * a);
    ny = v.y / (z * th);
  }
  // Maps -1..1 to 0..1 and returns the true depth, not the adjusted z, so ViewportToWorldPoint can
  // reverse it.
  return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  Vector3 pos;
  Quaternion rot;
  Pose(*this, pos, rot);
  const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, a = aspect();
  Vector3 local;
  if (orthographic) {
    local = {nx * orthographicSize * a, ny * orthographicSize, vp.z};
  } else {
    const float th = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // The sideways offset grows with the depth, so with z = 0 every viewport point gives the
    // camera's own position.
    local = {nx * th * a * vp.z, ny * th * vp.z, vp.z};
  }
  return pos + rot * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
  Rect p = pixelRect();
  return {p.x + vp.x * p.width, p.y + vp.y * p.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
  Rect p = pixelRect();
  // A rect with no width or height yields 0 on that axis instead of dividing by zero.
  return {p.width > 0 ? (s.x - p.x) / p.width : 0.0f, p.height > 0 ? (s.y - p.y) / p.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(const Vector3& vp) const {
  Vector3 pos;
  Quaternion rot;
  Pose(*this, pos, rot);
  const float nx = vp.x * 2.0f - 1.0f, ny = vp.y * 2.0f - 1.0f, a = aspect();
  if (orthographic) {
    // Orthographic rays all run parallel to forward; only their origin on the near plane changes
    // with the point.
    Vector3 origin = pos + rot * Vector3(nx * orthographicSize * a, ny * orthographicSize, nearClipPlane);
    return Ray(origin, rot * Vector3::forward());
  }
  const float th = std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  // The forward part is exactly 1, so multiplying by nearClipPlane lands on the near plane.
  // Normalising first would start off-centre rays short of it.
  Vector3 dir(nx * th * a, ny * th, 1.0f);
  return Ray(pos + rot * (dir * nearClipPlane), rot * dir);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

Matrix4x4 Camera::worldToCameraMatrix() const {
  Vector3 pos;
  Quaternion rot;
  Pose(*this, pos, rot);
  // The inverse of the camera's pose at scale one, which matches the scale-free path in
  // WorldToViewportPoint.
  return Matrix4x4::TRS(pos, rot, Vector3::one()).inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
  if (!orthographic) return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
  // Left-handed orthographic, z in [-1, 1].
  Matrix4x4 m;
  const float w = orthographicSize * aspect(), h = orthographicSize, n = nearClipPlane, f = farClipPlane;
  m.m[0][0] = 1.0f / w;
  m.m[1][1] = 1.0f / h;
  // Together with the offset below this sends near to -1 and far to 1. With n = 1 and f = 3 the
  // scale is 1 and the offset -2, so 1 becomes -1 and 3 becomes 1. Equal planes would divide by
  // zero.
  m.m[2][2] = 2.0f / (f - n);
  m.m[3][2] = -(f + n) / (f - n);
  return m;
}

}  // namespace engine
