#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/fps/JoystickInput.h"
#include "game/fps/KorvaneFPSController.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Screen centre of a rectangle (overlay canvases draw in screen pixels).
Vector2 Centre(const engine::RectTransform* r) {
  Vector3 k[4];
  r->GetWorldCorners(k);
  return {(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
}

struct StickMove {
  const char* name;
  Vector2 finger;    // from the stick's centre, in stick radii (x right, y up)
  Vector3 expected;  // InputVector: x strafe, z forward
};

class ShippedStick : public ::testing::TestWithParam<StickMove> {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(854, 480, false);  // a scaled canvas: pixels are not canvas units
    engine::InputSystem::Get().touchSupported = true;
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {100, 1, 100};
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/Player.json");
    ASSERT_NE(prefab, nullptr);
    player = engine::ObjectOps::Instantiate(prefab, {0, 0.05f, 0}, engine::Quaternion::identity());
    rt.RunSeconds(1.0f);
  }
  void TearDown() override { engine::InputSystem::Get().touchSupported = false; }

  engine::Runtime rt;
  engine::GameObject* player = nullptr;
};

// The shipped stick, pressed at its centre and dragged: up walks forward, right strafes right,
// and the knob sits under the finger until the ring stops it.
TEST_P(ShippedStick, DragsMoveThePlayerThatWay) {
  const StickMove& c = GetParam();
  auto& input = engine::InputSystem::Get();
  auto* stick = Korvane::JoystickInput::Instance.Get();
  ASSERT_TRUE(stick) << "the touch controls are up";
  ASSERT_TRUE(stick->JoystickBackgroundImage && stick->KnobImage) << "the stick found its knob";
  auto* back = stick->JoystickBackgroundImage->rectTransform();
  auto* knob = stick->KnobImage->rectTransform();
  Vector3 k[4];
  back->GetWorldCorners(k);
  const Vector2 centre = Centre(back);
  const float radius = (k[2].x - k[0].x) * 0.5f;
  EXPECT_NEAR(Centre(knob).x, centre.x, 0.01f) << "the knob rests at the centre";
  EXPECT_NEAR(Centre(knob).y, centre.y, 0.01f);

  input.TouchDown(0, centre);
  rt.Tick();
  EXPECT_LT(stick->InputVector.magnitude(), 1e-3f) << "pressed at the centre: no movement";
  const Vector2 target{centre.x + c.finger.x * radius, centre.y + c.finger.y * radius};
  input.TouchMove(0, {(centre.x + target.x) * 0.5f, (centre.y + target.y) * 0.5f});
  rt.Tick();
  input.TouchMove(0, target);
  rt.Tick();
  EXPECT_NEAR(stick->InputVector.x, c.expected.x, 1e-3f);
  EXPECT_EQ(stick->InputVector.y, 0.0f);
  EXPECT_NEAR(stick->InputVector.z, c.expected.z, 1e-3f);
  // The knob follows the finger inside the ring and stays on the ring outside it.
  const Vector2 knobAt = Centre(knob);
  EXPECT_NEAR(knobAt.x, centre.x + c.expected.x * radius, 0.05f);
  EXPECT_NEAR(knobAt.y, centre.y + c.expected.z * radius, 0.05f);

  const Vector3 start = player->transform()->position();
  rt.RunSeconds(1.0f);
  const Vector3 moved = player->transform()->position() - start;
  const Vector3 flat{moved.x, 0, moved.z};
  // Walking at 1 m/s, moved by the fixed step each of the 60 frames: the distance follows the
  // stick's deflection, the heading its direction.
  EXPECT_NEAR(flat.magnitude(), c.expected.magnitude() * 60 * 0.02f, 0.05f) << moved.x << ", " << moved.z;
  EXPECT_GT(Vector3::Dot(flat.normalized(), c.expected.normalized()), 0.99f) << moved.x << ", " << moved.z;

  input.TouchUp(0);
  rt.Tick();
  EXPECT_EQ(stick->InputVector, Vector3::zero());
  EXPECT_NEAR(Centre(knob).x, centre.x, 0.01f);
  EXPECT_NEAR(Centre(knob).y, centre.y, 0.01f);
}

constexpr float kDiag = 0.70710677f;
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefab, ShippedStick,
    ::testing::Values(StickMove{"Up", {0, 0.8f}, {0, 0, 0.8f}}, StickMove{"Down", {0, -0.8f}, {0, 0, -0.8f}},
                      StickMove{"Right", {0.8f, 0}, {0.8f, 0, 0}}, StickMove{"Left", {-0.8f, 0}, {-0.8f, 0, 0}},
                      StickMove{"HalfUpRight", {0.3f, 0.4f}, {0.3f, 0, 0.4f}},
                      StickMove{"FarCorner", {1, 1}, {kDiag, 0, kDiag}},
                      StickMove{"PastTheRingLeft", {-1.8f, 0}, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
