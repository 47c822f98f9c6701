/*
 * Exercises UI components the way a player would: each test builds rectangles with the fixture's
 * Rect helper, adds components to them, feeds mouse state into the input object and ticks the
 * runtime so that the widgets react. Results are read back from the components themselves, and
 * event listeners collect the notifications. Rectangles are given as x, y, width and height, so
 * the expected values follow from the pointer's place within them. The last test reaches the same
 * components through scene JSON instead of code.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;

namespace {

using Widgets = UiFixture;

TEST_F(Widgets, ClampedValuesStayInRange) {
  // Each setter is pushed past an end of 0 to 1 and must store the end itself, so a getter cannot
  // return a value outside the range.
  auto* group = Rect("G", 0, 0, 10, 10)->gameObject()->AddComponent<CanvasGroup>();
  group->SetAlpha(1.1f);
  EXPECT_EQ(group->alpha(), 1.0f);
  group->SetAlpha(-2);
  EXPECT_EQ(group->alpha(), 0.0f);
  auto* img = Rect("I", 0, 0, 10, 10)->gameObject()->AddComponent<Image>();
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1.0f);
}

// Covers both ways to change a slider: from code, where clamping and rounding come before the
// comparison that decides on an event, and by pointer, where the place along the rectangle becomes
// the value.
TEST_F(Widgets, SliderClampsRoundsNotifiesAndFollowsThePointer) {
  RectTransform* r = Rect("Slider", 100, 100, 200, 20);
  r->gameObject()->AddComponent<Image>();
  RectTransform* fill = Rect("Fill", 0, 0, 0, 0, r);
  auto* s = r->gameObject()->AddComponent<Slider>();
  s->fillRect = fill;
  s->SetMaxValue(100);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetValue(250);
  EXPECT_EQ(s->value(), 100);
  s->SetValue(100);  // no change, no event
  // A plain field: setting it leaves the current value alone, and the rounding shows up at the
  // next SetValue, where 33.4 becomes 33.
  s->wholeNumbers = true;
  s->SetValue(33.4f);
  EXPECT_EQ(s->value(), 33);
  // The fill is stretched by its right anchor, which holds the value as a share of the range: 33
  // of 100 gives 0.33.
  EXPECT_EQ(fill->anchorMax(), Vector2(0.33f, 1));
  s->SetValueWithoutNotify(50);
  // 250 was clamped and reported as 100; the repeated 100 and the silent 50 left no entry.
  EXPECT_EQ(seen, (std::vector<float>{100, 33}));
  // The slider spans x from 100 to 300, so 250 gives (250 - 100) / 200 = 0.75, and 120 further
  // down gives 0.1, which is 10 of 100.
  input.MouseMove({250, 110});  // three quarters along
  input.MouseButton(0, true);
  rt.Tick();
  EXPECT_EQ(s->value(), 75);
  input.MouseMove({120, 110});
  rt.Tick();
  EXPECT_EQ(s->value(), 10) << "dragging moves it without a threshold";
  input.MouseButton(0, false);
  rt.Tick();
}

TEST_F(Widgets, TogglesFlipOnClickAndGroupsKeepOneOn) {
  auto makeToggle = [&](const char* name, float x, ToggleGroup* g) {
    RectTransform* r = Rect(name, x, 0, 50, 50);
    r->gameObject()->AddComponent<Image>();
    RectTransform* check = Rect("Check", 0, 0, 50, 50, r);
    auto* t = r->gameObject()->AddComponent<Toggle>();
    t->graphic = check->gameObject()->AddComponent<Image>();
    // Switched off silently and before joining the group, so each toggle enters it in a known
    // state and with nothing reported.
    t->SetIsOnWithoutNotify(false);
    t->SetGroup(g);
    return t;
  };
  auto* g = GameObject::Create("Group")->AddComponent<ToggleGroup>();
  Toggle* a = makeToggle("A", 0, g);
  Toggle* b = makeToggle("B", 100, g);
  std::vector<std::string> changes;
  a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("a") + (on ? "1" : "0")); });
  b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("b") + (on ? "1" : "0")); });
  Click(25, 25);
  EXPECT_TRUE(a->isOn());
  EXPECT_TRUE(a->graphic->enabled()) << "the check mark shows while on";
  Click(125, 25);
  EXPECT_FALSE(a->isOn());
  EXPECT_FALSE(a->graphic->enabled());
  EXPECT_TRUE(b->isOn());
  Click(125, 25);
  EXPECT_TRUE(b->isOn()) << "the last one on stays on";
  // The toggle that loses its place reports first, then the one that takes it; the repeated click
  // on the one already on reports nothing.
  EXPECT_EQ(changes, (std::vector<std::string>{"a1", "a0", "b1"}));
  g->allowSwitchOff = true;
  Click(125, 25);
  EXPECT_FALSE(b->isOn());
}

TEST_F(Widgets, ScrollListDragsItsContentWithinTheViewAndMasksHits) {
  RectTransform* view = Rect("View", 100, 100, 200, 200);
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Rect("Content", 0, 0, 200, 600, view);
  // Anchors and pivot sit at the top left, so an anchored y of 0 lines the content's top up with
  // the view's top, and a larger y moves the content up to show what lies lower.
  content->SetAnchorMin({0, 1});
  content->SetAnchorMax({0, 1});
  content->SetPivot({0, 1});
  content->SetAnchoredPosition({0, 0});
  scroll->content = content;
  scroll->horizontal = false;
  // Clamped and without inertia, the content stops exactly at its limits and with the pointer,
  // which allows exact comparisons below.
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  int lowClicks = 0;
  MakeButton("LowItem", 0, 0, 200, 50, &lowClicks, content);  // at the bottom of the content
  rt.Tick();
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f) << "at the top";
  Click(150, 150);
  EXPECT_EQ(lowClicks, 0) << "an item scrolled out of the view takes no clicks";
  input.MouseMove({150, 150});
  input.MouseButton(0, true);
  rt.Tick();
  // The view ends at y = 300, so the last steps show that a drag goes on after the pointer has
  // left it.
  for (float y = 170; y <= 350; y += 20) {
    input.MouseMove({150, y});
    rt.Tick();
  }
  input.MouseButton(0, false);
  rt.Tick();
  // The content follows the pointer from where the drag began (past the threshold, at y = 170).
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 180));
  // Content of 600 in a view of 200 leaves 400 to scroll. A move of 180 gives 1 - 180 / 400 =
  // 0.55, with 1 at the top and 0 at the bottom.
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f - 180.0f / 400.0f);
  scroll->SetVerticalNormalizedPosition(0.0f);
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 400));
  // At y = 400 the content's lower edge meets the view's at 100, so the 50 high item covers 100 to
  // 150 and the click at 120 hits it.
  Click(150, 120);
  EXPECT_EQ(lowClicks, 1) << "scrolled into view";
  input.MouseMove({150, 150});
  input.MouseWheel({0, -50});  // towards the user: further down, clamped at the end
  rt.Tick();
  EXPECT_EQ(content->anchoredPosition(), Vector2(0, 400));
}

TEST_F(Widgets, SceneFilesSetUpRectanglesAndWidgets) {
  Scene scene("UI");
  SceneBuilder builder("ui.json", scene);
  // Asserted, not just expected: after a failed build the list of roots could not be relied on
  // below.
  ASSERT_TRUE(builder.BuildAll(R"({"objects": [
    {"id": 1, "name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}]},
    {"id": 2, "name": "Bar", "parent": 1, "components": [
      {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "sizeDelta": [0, 40], "anchoredPosition": [0, -10]},
      {"type": "Image", "color": [1, 0, 0, 0.5], "fillAmount": 0.25, "imageType": "Filled"},
      {"type": "CanvasGroup", "alpha": 3}]},
    {"id": 3, "name": "Label", "parent": 2, "components": [
      {"type": "RectTransform", "sizeDelta": [100, 30]}, {"type": "Text", "text": "Level: 1", "fontSize": 20}]}]})"))
      << builder.error();
  GameObject* bar = builder.roots()[0]->transform()->Find("Bar")->gameObject();
  // The cast succeeds only if the RectTransform entry in the JSON became the object's transform,
  // in place of a plain one.
  auto* r = dynamic_cast<RectTransform*>(bar->transform());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->anchorMin(), Vector2(0, 1));
  EXPECT_EQ(r->anchoredPosition(), Vector2(0, -10));
  EXPECT_FLOAT_EQ(bar->GetComponent<Image>()->fillAmount(), 0.25f);
  EXPECT_EQ(bar->GetComponent<Image>()->type, Image::Type::Filled);
  // The file asks for an alpha of 3, so loading has to apply the same limit as the setter.
  EXPECT_EQ(bar->GetComponent<CanvasGroup>()->alpha(), 1.0f);
  EXPECT_EQ(bar->transform()->Find("Label")->gameObject()->GetComponent<Text>()->text, "Level: 1");
}

}  // namespace
