#pragma once
#include "engine/reflect/FieldTraits.h"
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/object/Behaviour.h"
#include "engine/render/Rect.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view into the world. It looks along its transform's +z. Screen points are pixels from the
// bottom-left corner of the screen with z the distance in front of the camera; viewport points
// run 0..1 across the camera's rect.
class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera, Behaviour)

 public:
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;          // cameras draw in rising depth
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view height, metres
  int cullingMask = -1;        // layers it draws
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  Rect rect{0, 0, 1, 1};       // normalised viewport
  int targetDisplay = 0;

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  static std::vector<Camera*> allCameras();  // enabled ones, in rising depth
  static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

  float aspect() const;
  void SetAspect(float a) { aspectOverride_ = a; }
  void ResetAspect() { aspectOverride_ = 0.0f; }
  Rect pixelRect() const;
  int pixelWidth() const { return static_cast<int>(pixelRect().width); }
  int pixelHeight() const { return static_cast<int>(pixelRect().height); }

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  Matrix4x4 worldToCameraMatrix() const;  // camera space: +z forward, as the world
  Matrix4x4 projectionMatrix() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float aspectOverride_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::CameraClearFlags, {"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4})
