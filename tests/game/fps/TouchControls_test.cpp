/*
 * Drives the on-screen controls with simulated fingers and pointer events and checks what they
 * report and what reaches the player's Inputs. Each test builds its own components, calls
 * Settle(2), and only then sends input. Look movement is fed through the simulated touch input and
 * read after a tick, while stick and button handlers are called directly. The stick's own vector
 * changes at once, but its copy in the player's Inputs is read after one more tick. Look and stick
 * run one test per table row; the buttons share one player and one test body.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PlayerFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/fps/ButtonInput.h"
#include "game/fps/TouchCameraInput.h"

namespace fpstest {
namespace {

using Korvane::ButtonInput;

// A finger's index in fingersX is also the id passed to TouchDown and TouchMove, and looker refers
// to that index. looker has no effect when looks is false.
struct LookCase {
  const char* name;
  int width;
  std::vector<float> fingersX;  // where each finger ends after moving 4 px left per finger index + 1
  bool looks;
  int looker;  // which finger's movement is read
};

class TouchLook : public PlayerTest, public ::testing::WithParamInterface<LookCase> {};

// The left third (by integer division of the width) belongs to the stick.
TEST_P(TouchLook, RightTwoThirdsOnly) {
  const LookCase& c = GetParam();
  engine::Screen::SetResolution(c.width, 600, false);
  auto* look = engine::GameObject::Create("Look")->AddComponent<Korvane::TouchCameraInput>();
  Settle(2);
  EXPECT_TRUE(player->Inputs.usingMobileInputs);
  // Each finger gets a movement of its own size, so the result shows which one was read: finger 0
  // moves by (-4, 2) and finger 1 by (-8, 4).
  for (size_t i = 0; i < c.fingersX.size(); ++i)
    input.TouchDown(static_cast<int>(i), {c.fingersX[i] + 4.0f * (i + 1), 100});
  // Gives the touch-down a frame of its own, so the movement seen in the next frame is the
  // TouchMove alone.
  rt.Tick();
  for (size_t i = 0; i < c.fingersX.size(); ++i)
    input.TouchMove(static_cast<int>(i), {c.fingersX[i], 100 + 2.0f * (i + 1)});
  rt.Tick();
  if (!c.looks) {
    EXPECT_EQ(look->InputVector, engine::Vector3::zero());
  } else {
    // For StickThenLook the looker is finger 1, so k is 2 and the expected vector is (4, -8, 0).
    const float k = static_cast<float>(c.looker + 1);
    EXPECT_NEAR(look->InputVector.x, 2.0f * k, 1e-4f);  // vertical delta first
    EXPECT_NEAR(look->InputVector.y, -4.0f * k, 1e-4f);
    EXPECT_EQ(look->InputVector.z, 0.0f);
  }
  rt.Tick();  // fingers still: no movement
  EXPECT_EQ(look->InputVector, engine::Vector3::zero());
}

// The split is width / 3 in whole pixels and a finger must be past it: at width 900, 300 does not
// look and 301 does. OnTheSplit goes down at 304 and ends at 300, so the position in the moving
// frame decides. Width 901 also splits at 300, which is why 300.2 looks although a third of 901 is
// about 300.33.
INSTANTIATE_TEST_SUITE_P(
    Player, TouchLook,
    ::testing::Values(LookCase{"LeftThirdOnly", 900, {100}, false, 0}, LookCase{"OnTheSplit", 900, {300}, false, 0},
                      LookCase{"RightOfSplit", 900, {301}, true, 0},
                      LookCase{"StickThenLook", 900, {100, 600}, true, 1},
                      LookCase{"TwoInLeftThird", 900, {100, 200}, false, 0},
                      LookCase{"FirstFingerWins", 900, {600, 700}, true, 0},
                      LookCase{"WholePixelSplit", 901, {300.2f}, true, 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct StickCase {
  const char* name;
  engine::Vector2 pivot;
  engine::Vector2 touch;  // screen point; the background covers (0, 0)-(200, 200)
  engine::Vector3 expected;
};

class Stick : public PlayerTest, public ::testing::WithParamInterface<StickCase> {};

TEST_P(Stick, PivotRule) {
  const StickCase& c = GetParam();
  engine::GameObject* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* back = engine::GameObject::Create("StickBack");
  auto* rect = back->AddComponent<engine::RectTransform>();
  rect->SetParent(canvas->transform(), false);
  rect->SetAnchorMin({0, 0});
  rect->SetAnchorMax({0, 0});
  rect->SetSizeDelta({200, 200});
  rect->SetPivot(c.pivot);
  // The anchored position follows the pivot, so the square covers the same screen area in each
  // case: pivot 0 gives 0 and pivot 1 gives 200. Differences in the result then come from the
  // pivot rule and not from the layout.
  rect->SetAnchoredPosition({200 * c.pivot.x, 200 * c.pivot.y});
  back->AddComponent<engine::Image>();
  engine::GameObject* knob = engine::GameObject::Create("Knob");
  knob->AddComponent<engine::RectTransform>()->SetParent(rect, false);
  knob->AddComponent<engine::Image>();
  // Added after the background's image and the knob, so both exist before the stick's own code
  // runs.
  stick = back->AddComponent<Korvane::JoystickInput>();
  Settle(2);

  engine::PointerEventData press;
  press.position = c.touch;
  stick->OnPointerDown(press);
  // Screen x goes to the vector's x and screen y to its z. A touch at (150, 100) is 50 px right of
  // the centre, half of the 100 px half-width, and gives 0.5.
  EXPECT_NEAR(stick->InputVector.x, c.expected.x, 1e-3f);
  EXPECT_EQ(stick->InputVector.y, 0.0f);
  EXPECT_NEAR(stick->InputVector.z, c.expected.z, 1e-3f);
  auto* knobRect = dynamic_cast<engine::RectTransform*>(knob->transform());
  // The knob travels 100 px per unit of input, so an input of 0.5 puts it 50 px from its rest
  // position.
  EXPECT_NEAR(knobRect->anchoredPosition().x, c.expected.x * 100.0f, 0.05f);
  EXPECT_NEAR(knobRect->anchoredPosition().y, c.expected.z * 100.0f, 0.05f);
  // The player's vector has two components, so the stick's z arrives there as y.
  rt.Tick();
  EXPECT_NEAR(player->Inputs.inputVector.x, c.expected.x, 1e-3f);
  EXPECT_NEAR(player->Inputs.inputVector.y, c.expected.z, 1e-3f);

  // Release clears the vector and recentres the knob inside the call, which is why no tick comes
  // before these checks.
  stick->OnPointerUp(press);
  EXPECT_EQ(stick->InputVector, engine::Vector3::zero());
  EXPECT_EQ(knobRect->anchoredPosition(), engine::Vector2::zero());
}

// One over the square root of two. The far corner is a full half-size away on both axes, (1, 1),
// and is shortened to length 1, leaving about 0.7071 on each axis.
constexpr float kDiag = 0.70710677f;
INSTANTIATE_TEST_SUITE_P(Player, Stick,
                         ::testing::Values(StickCase{"FarCornerPivot00", {0, 0}, {200, 200}, {kDiag, 0, kDiag}},
                                           StickCase{"CentrePivot00", {0, 0}, {100, 100}, {0, 0, 0}},
                                           StickCase{"HalfRightPivot00", {0, 0}, {150, 100}, {0.5f, 0, 0}},
                                           StickCase{"NearCornerPivot11", {1, 1}, {0, 0}, {-kDiag, 0, -kDiag}},
                                           StickCase{"CentrePivot11", {1, 1}, {100, 100}, {0, 0, 0}},
                                           // Only exactly 1 counts as a high pivot: a centred pivot
                                           // shifts the centre to the lower-left corner.
                                           StickCase{"CentreOfCentredPivot", {0.5f, 0.5f}, {100, 100}, {-kDiag, 0, -kDiag}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The member pointer lets one loop reach a different bool in each row. toggle marks inputs that
// stay set after release and are cleared by the next press.
struct ButtonCase {
  ButtonInput::ButtonType type;
  bool Korvane::KorvaneFPSInputs::*field;
  bool toggle;
};

TEST_F(PlayerTest, TouchButtonsHoldOrToggleTheirInput) {
  using T = ButtonInput::ButtonType;
  using I = Korvane::KorvaneFPSInputs;
  const ButtonCase cases[] = {
      {T::Run, &I::runInput, true},
      {T::Crouch, &I::crouchInput, true},
      {T::Jump, &I::jumpInput, false},
      {T::Shoot, &I::shootInput, false},
      {T::Reload, &I::reloadInput, false},
      {T::Ironsight, &I::ironsightInput, true},
      {T::Inventory, &I::inventoryInput, true},
      {T::PreviousWeapon, &I::previousWeaponInput, false},
      {T::NextWeapon, &I::nextWeaponInput, false},
      {T::ZoomIn, &I::zoomInInput, false},
      {T::ZoomOut, &I::zoomOutInput, false},
      {T::ThrowGrenade, &I::throwItemInput, false},
  };
  player->lockMovement = true;  // a held jump would be spent by movement
  std::vector<ButtonInput*> buttons;
  for (const ButtonCase& c : cases) {
    engine::GameObject* go = engine::GameObject::Create("Button");
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Image>();
    auto* b = go->AddComponent<ButtonInput>();
    // The type is set before the first frame runs on the button.
    b->_ButtonType = c.type;
    buttons.push_back(b);
  }
  Settle(2);
  EXPECT_TRUE(player->Inputs.usingMobileInputs);
  engine::PointerEventData e;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const ButtonCase& c = cases[i];
    ButtonInput* b = buttons[i];
    // A reference to the live field, so each check below sees what the last handler call wrote.
    bool& value = player->Inputs.*c.field;
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_FLOAT_EQ(b->buttonImage->color.a, 0.5f);
    b->OnPointerDown(e);
    EXPECT_TRUE(value);
    EXPECT_FLOAT_EQ(b->buttonImage->color.a, 1.0f);
    b->OnPointerUp(e);
    // After the first release a toggle is still on and a held input is off again.
    EXPECT_EQ(value, c.toggle);
    // The second press switches a toggle off, while a held input rises and falls once more, so
    // both kinds end false and the next row starts clean.
    b->OnPointerDown(e);
    b->OnPointerUp(e);
    EXPECT_FALSE(value);
    EXPECT_FLOAT_EQ(b->buttonImage->color.a, 0.5f);
  }
}

}  // namespace
}  // namespace fpstest
