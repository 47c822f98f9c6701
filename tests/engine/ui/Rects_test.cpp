/*
 * Checks where rectangles end up on the screen from their anchors, pivot, size delta, rotation and
 * scale, and how points map back into them. Tests place rectangles through the fixture, then read
 * world corners, which for the overlay canvas are screen pixels. Changes to a rectangle are read
 * back directly, while changes to the screen size, the scaler or the canvas' parent are followed
 * by rt.Tick() before the check. The last test also sends taps, so that drawing position and hit
 * position are held to the same place.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

using Rects = UiFixture;

TEST_F(Rects, OverlayCanvasCoversTheScreenInPixels) {
  RectTransform* root = canvas->rectTransform();
  ASSERT_NE(root, nullptr) << "a canvas makes its transform a rectangle";
  // The canvas' pivot is its centre, so its own rect starts at minus half the screen while its
  // position is (400, 300).
  EXPECT_EQ(root->rect(), engine::Rect(-400, -300, 800, 600));
  EXPECT_EQ(root->position(), Vector3(400, 300, 0));
  RectTransform* r = Rect("Box", 100, 50, 200, 80);
  Vector3 corners[4];
  r->GetWorldCorners(corners);
  EXPECT_EQ(corners[0], Vector3(100, 50, 0));
  // Corner 2 is the upper-right one, opposite corner 0: (100 + 200, 50 + 80).
  EXPECT_EQ(corners[2], Vector3(300, 130, 0));
}

// The size is the span between the anchors plus sizeDelta, and the anchored position offsets the
// pivot from the anchor point. In the second case the pivot lands at (800 - 10, 600 - 20) = (790,
// 580), and taking off 100 x 50 gives the corner (690, 530). In the third the anchors span the
// whole screen, so the width is 800 - 20 = 780 and the centred pivot leaves 10 px on both sides.
TEST_F(Rects, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
  struct Case {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
    engine::Rect expectWorld;  // lower-left corner and size in screen pixels
  } cases[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
      {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {690, 530, 100, 50}},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 780, 560}},      // stretched, inset
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {0, 540, 800, 60}},             // a top bar
  };
  for (const auto& c : cases) {
    RectTransform* r = Rect("R", 0, 0, 1, 1);
    r->SetAnchorMin(c.anchorMin);
    r->SetAnchorMax(c.anchorMax);
    r->SetPivot(c.pivot);
    r->SetSizeDelta(c.sizeDelta);
    r->SetAnchoredPosition(c.anchored);
    Vector3 k[4];
    r->GetWorldCorners(k);
    EXPECT_EQ(engine::Rect(k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y), c.expectWorld);
  }
}

TEST_F(Rects, LocalPositionAndAnchoredPositionMoveTogether) {
  RectTransform* r = Rect("Knob", 100, 100, 20, 20);
  // Local positions count from the canvas' centre and anchored ones from its lower-left corner:
  // -300 + 400 = 100 and -200 + 300 = 100. Back again, 5 - 400 = -395 and 7 - 300 = -293.
  r->SetLocalPosition({-300, -200, 0});  // the canvas' centre is (400, 300)
  EXPECT_EQ(r->anchoredPosition(), Vector2(100, 100)) << "the parent's lower-left corner is at local (-400, -300)";
  r->SetAnchoredPosition({5, 7});
  EXPECT_EQ(r->localPosition(), Vector3(-395, -293, 0));
}

TEST_F(Rects, ParentResizeKeepsChildrenAnchoredPositions) {
  RectTransform* panel = Rect("Panel", 0, 0, 400, 300);
  RectTransform* corner = Rect("Corner", 0, 0, 10, 10, panel);
  corner->SetAnchorMin({1, 1});
  corner->SetAnchorMax({1, 1});
  corner->SetPivot({1, 1});
  corner->SetAnchoredPosition({0, 0});
  EXPECT_EQ(corner->position(), Vector3(400, 300, 0));
  // The panel's pivot is its lower-left corner, so that corner stays at the origin and the
  // upper-right one moves to (600, 500), taking the child's anchor with it.
  panel->SetSizeDelta({600, 500});
  EXPECT_EQ(corner->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(corner->position(), Vector3(600, 500, 0)) << "pinned to the panel's new corner";
  // The screen changes size: the canvas follows at the next frame, and so do its children.
  RectTransform* topRight = Rect("TR", 0, 0, 10, 10);
  topRight->SetAnchorMin({1, 1});
  topRight->SetAnchorMax({1, 1});
  topRight->SetPivot({1, 1});
  topRight->SetAnchoredPosition({0, 0});
  Screen::SetResolution(1000, 700, false);
  rt.Tick();
  EXPECT_EQ(topRight->position(), Vector3(1000, 700, 0));
}

TEST_F(Rects, ScreenPointToLocalPointFollowsRotationAndScale) {
  RectTransform* stick = Rect("Stick", 100, 100, 200, 200);
  // The turn and the scale below act about the pivot. Centring it at (200, 200) makes the first
  // local point simply (250, 210) - (200, 200) = (50, 10).
  stick->SetPivot({0.5f, 0.5f});
  stick->SetAnchoredPosition({200, 200});
  Vector2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(stick, {250, 210}, nullptr, local));
  EXPECT_NEAR(local.x, 50, 1e-3f);
  EXPECT_NEAR(local.y, 10, 1e-3f);
  stick->SetLocalEulerAngles({0, 0, 90});
  stick->SetLocalScale({2, 2, 2});
  // Undoing the 90 degree turn takes the offset (50, 10) to (10, -50), and undoing the scale of 2
  // gives (5, -25).
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(stick, {250, 210}, nullptr, local));
  EXPECT_NEAR(local.x, 5, 1e-3f);
  EXPECT_NEAR(local.y, -25, 1e-3f);
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(stick, {200, 200}, nullptr));
  // Scaled, the stick reaches 200 px from its centre. This point is 220 px above it, so it misses
  // by 20.
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(stick, {200, 420}, nullptr));
  stick->SetLocalEulerAngles({0, 90, 0});
  EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(stick, {250, 210}, nullptr, local))
      << "edge-on to the view";
}

// 800 / 400 and 600 / 300 are both 2, so the result does not depend on which screen axis the
// scaler goes by. The canvas then measures 400 x 300 units, and a box at (10, 10) appears at pixel
// (20, 20).
TEST_F(Rects, CanvasScalerScalesWithTheScreen) {
  auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = {400, 300};
  rt.Tick();
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  EXPECT_EQ(canvas->rectTransform()->rect().size(), Vector2(400, 300));
  RectTransform* r = Rect("R", 10, 10, 50, 50);
  rt.Tick();
  Vector3 k[4];
  r->GetWorldCorners(k);
  EXPECT_EQ(k[0], Vector3(20, 20, 0));
}

// A HUD canvas hangs under the player: walking, turning or a scaled rig must not move it.
TEST_F(Rects, ScreenCanvasStaysOnTheScreenUnderAMovingParent) {
  auto* player = GameObject::Create("Player");
  auto* hud = GameObject::Create("HUD");
  hud->AddComponent<RectTransform>()->SetParent(player->transform(), false);
  // Sorts the HUD above the fixture's own canvas, which covers the same screen.
  hud->AddComponent<Canvas>()->sortingOrder = 1;
  int clicks = 0;
  Button* b = MakeButton("Fire", 700, 20, 80, 80, &clicks, hud->transform());
  auto* r = dynamic_cast<RectTransform*>(b->transform());
  // The poses begin with an unmoved parent as the baseline, then try a shift, a quarter turn and a
  // tilt combined with a scale of 2.
  const struct {
    Vector3 at, euler, scale;
  } poses[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
               {{53, 0, 0}, {0, 0, 0}, {1, 1, 1}},
               {{-12, -40, 300}, {0, 90, 0}, {1, 1, 1}},
               {{5, 3, 1}, {10, 30, 0}, {2, 2, 2}}};
  for (const auto& pose : poses) {
    player->transform()->SetPosition(pose.at);
    player->transform()->SetEulerAngles(pose.euler);
    player->transform()->SetLocalScale(pose.scale);
    rt.Tick();
    Vector3 k[4];
    r->GetWorldCorners(k);
    // Labels a failure with the pose's x, which differs in every row of the table.
    SCOPED_TRACE(pose.at.x);
    EXPECT_NEAR(k[0].x, 700, 1e-2f);
    EXPECT_NEAR(k[0].y, 20, 1e-2f);
    EXPECT_NEAR(k[2].x, 780, 1e-2f);
    EXPECT_NEAR(k[2].y, 100, 1e-2f);
    EXPECT_NEAR(k[0].z, 0, 1e-2f);
    // The counter runs on across the poses, so each tap is measured against the count just before
    // it. (740, 60) is the middle of the button.
    const int before = clicks;
    Tap(0, 740, 60);
    EXPECT_EQ(clicks, before + 1);
  }
}

}  // namespace
