/*
 * Checks how Camera maps between world, viewport and screen coordinates, and how the static camera
 * list follows live cameras. The fixture puts one camera tagged MainCamera at (0, 1, -10), looking
 * along +z at an 800 by 600 screen, so the expected numbers can be worked out by hand. In
 * projected points, z is the distance ahead of the camera.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct CameraTest : ::testing::Test {
  // A member, so it exists before SetUp creates the first object.
  Runtime rt;
  Camera* cam = nullptr;
  void SetUp() override {
    Screen::SetResolution(800, 600, false);
    GameObject* go = GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition({0, 1, -10});
    cam = go->AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PointAheadProjectsToTheCentreAtItsDistance) {
  ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {400, 300, 10});
  ExpectNear(cam->WorldToViewportPoint({0, 1, 0}), {0.5f, 0.5f, 10});
  // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
  const float top = 10.0f * std::tan(30.0f * Mathf::Deg2Rad);
  // Half the field of view is 30 degrees, so top is 10 * 0.577 = 5.77. The side edge lies 800 /
  // 600 times as far out, at 7.70.
  ExpectNear(cam->WorldToViewportPoint({0, 1 + top, 0}), {0.5f, 1.0f, 10});
  ExpectNear(cam->WorldToViewportPoint({top * 800.0f / 600.0f, 1, 0}), {1.0f, 0.5f, 10});
}

TEST_F(CameraTest, ScreenAndWorldRoundTripUnderRotation) {
  cam->transform()->SetRotation(Quaternion::Euler(20, 35, 0));
  for (Vector3 p : {Vector3(1, 2, 3), Vector3(-4, 0, 8), Vector3(0.5f, -1, 20)}) {
    Vector3 s = cam->WorldToScreenPoint(p);
    ExpectNear(cam->ScreenToWorldPoint(s), p);
    Ray r = cam->ScreenPointToRay(s);
    // The ray from the near plane through the pixel passes through the point.
    Vector3 toP = (p - r.origin).normalized();
    ExpectNear(toP, r.direction);
  }
  // Orthographic rays are parallel, so each one points along the camera's forward direction.
  cam->orthographic = true;
  cam->orthographicSize = 4;
  Vector3 s = cam->WorldToScreenPoint({1, 2, 3});
  ExpectNear(cam->ScreenToWorldPoint(s), {1, 2, 3});
  ExpectNear(cam->ScreenPointToRay(s).direction, cam->transform()->forward());
}

TEST_F(CameraTest, CentreRayLooksForwardFromTheNearPlane) {
  Ray r = cam->ViewportPointToRay({0.5f, 0.5f, 0});
  // The near plane is 0.3 ahead of the camera, which puts the origin at z = -9.7.
  ExpectNear(r.origin, {0, 1, -10 + 0.3f});
  ExpectNear(r.direction, {0, 0, 1});
}

TEST_F(CameraTest, MainIsTheTaggedLiveCameraAndListsFollowEnabling) {
  EXPECT_EQ(Camera::main(), cam);
  GameObject* other = GameObject::Create("Minimap");
  auto* mini = other->AddComponent<Camera>();
  mini->depth = -1;
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{mini, cam})) << "draw order is rising depth";
  cam->SetEnabled(false);
  // The minimap camera is still enabled but has no MainCamera tag, so it does not step in.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCamerasCount(), 1);
  cam->SetEnabled(true);
  DestroyImmediate(other);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{cam}));
}

TEST_F(CameraTest, ViewportRectScalesThePixelRect) {
  cam->rect = Rect(0.5f, 0, 0.5f, 1);
  EXPECT_EQ(cam->pixelRect(), Rect(400, 0, 400, 600));
  // The pixel rect starts at x = 400 and is 400 wide, so its centre is at 400 + 200 = 600.
  ExpectNear(cam->WorldToScreenPoint({0, 1, 0}), {600, 300, 10});
}

}  // namespace
