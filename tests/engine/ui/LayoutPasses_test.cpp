// The UI lays a canvas out again only when something its layout reads has changed. These tests
// check that every kind of change still shows in the frame it is made, for the picture and for
// pointer hits, and that frames which change nothing cost no layout pass.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/Recorder.h"

using namespace engine;

namespace {

// A list stretched across the screen 100 px in from both sides, its top 100 px below the
// screen's: a one-line label (23 px) and two 30 px rows, 4 px apart, under a fitter. Row 1 and
// row 2 are buttons. "Game" is a behaviour whose Update runs what a test gives it, the way game
// code writes to the UI between the pointer step and the drawing.
struct ListScene : UiFixture {
  RectTransform* list = nullptr;
  VerticalLayoutGroup* group = nullptr;
  Text* label = nullptr;
  std::vector<RectTransform*> rows;
  std::vector<LayoutElement*> elements;
  int clicks[3] = {0, 0, 0};
  testsupport::Recorder* game = nullptr;

  void SetUp() override {
    UiFixture::SetUp();
    list = Rect("List", 0, 0, 0, 10);
    list->SetAnchorMin({0, 1});
    list->SetAnchorMax({1, 1});
    list->SetPivot({0, 1});
    list->SetSizeDelta({-200, 10});
    list->SetAnchoredPosition({100, -100});
    group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->spacing = 4;
    group->childForceExpandHeight = false;
    list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    rows.push_back(Rect("Label", 0, 0, 1, 1, list));
    label = rows[0]->gameObject()->AddComponent<Text>();
    label->fontSize = 20;
    label->text = "Hi";
    elements.push_back(nullptr);
    for (int i = 1; i < 3; ++i) {
      rows.push_back(ComponentCast<RectTransform>(MakeButton("Row" + std::to_string(i), 0, 0, 1, 1, &clicks[i], list)->transform()));
      elements.push_back(AddRow(rows.back()));
    }
    game = GameObject::Create("Game")->AddComponent<testsupport::Recorder>();
    rt.Tick();
    rt.Tick();
  }
  void TearDown() override { testsupport::Recorder::Take(); }

  static LayoutElement* AddRow(RectTransform* r) {
    auto* e = r->gameObject()->AddComponent<LayoutElement>();
    e->preferredHeight = 30;
    return e;
  }
  // One frame in whose Update the game runs `change` once.
  void FrameChanging(std::function<void()> change) {
    game->onUpdate = [change = std::move(change)](testsupport::Recorder& self) mutable {
      auto run = std::move(change);
      self.onUpdate = nullptr;  // this closure is gone from here on
      run();
    };
    rt.Tick();
  }
  size_t passes() { return UISystem::Get().layoutPasses(); }
};

engine::Rect ScreenRect(RectTransform* r) {
  Vector3 k[4];
  r->GetWorldCorners(k);
  return {k[0].x, k[0].y, k[2].x - k[0].x, k[2].y - k[0].y};
}
float Top(RectTransform* r) { return ScreenRect(r).yMax(); }

struct InputCase {
  const char* name;
  std::function<void(ListScene&)> change;  // run in Update
  std::function<void(ListScene&)> expect;  // checked right after that frame
};

void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

struct LayoutInputs : ListScene, ::testing::WithParamInterface<InputCase> {};

const InputCase kInputs[] = {
    {"Text", [](ListScene& s) { s.label->text = "Hi\nthere"; },
     [](ListScene& s) {
       EXPECT_FLOAT_EQ(s.rows[0]->rect().height, 46);
       EXPECT_FLOAT_EQ(Top(s.rows[1]), 500 - 46 - 4);
       EXPECT_FLOAT_EQ(s.list->rect().height, 46 + 30 + 30 + 8);
     }},
    {"ActiveFlag", [](ListScene& s) { s.rows[1]->gameObject()->SetActive(false); },
     [](ListScene& s) {
       EXPECT_FLOAT_EQ(Top(s.rows[2]), 500 - 23 - 4) << "the last row takes the hidden one's place";
       EXPECT_FLOAT_EQ(s.list->rect().height, 23 + 30 + 4);
     }},
    {"AnchoredPosition", [](ListScene& s) { s.rows[2]->SetAnchoredPosition({300, -300}); },
     [](ListScene& s) {
       EXPECT_EQ(ScreenRect(s.rows[2]).min(), Vector2(100, 500 - 23 - 30 - 8 - 30)) << "the group puts it back";
     }},
    {"ScreenSize", [](ListScene&) { Screen::SetResolution(1000, 700, false); },
     [](ListScene& s) {
       EXPECT_FLOAT_EQ(s.rows[1]->rect().width, 800);
       EXPECT_FLOAT_EQ(Top(s.rows[0]), 600);
     }},
    {"CanvasScale", [](ListScene& s) { s.canvas->gameObject()->AddComponent<CanvasScaler>()->scaleFactor = 2; },
     [](ListScene& s) {
       EXPECT_FLOAT_EQ(s.rows[1]->rect().width, 400 - 200) << "the canvas is 400 units wide now";
       EXPECT_FLOAT_EQ(ScreenRect(s.rows[1]).width, 400);
     }},
    {"GroupChildAdded",
     [](ListScene& s) {
       auto* row = s.Rect("Row3", 0, 0, 1, 1, s.list);
       ListScene::AddRow(row);
       s.rows.push_back(row);
     },
     [](ListScene& s) {
       EXPECT_FLOAT_EQ(Top(s.rows[3]), 500 - 23 - 30 - 30 - 12);
       EXPECT_FLOAT_EQ(s.list->rect().height, 23 + 30 * 3 + 12);
     }},
    {"SiblingOrder", [](ListScene& s) { s.rows[2]->SetAsFirstSibling(); },
     [](ListScene& s) {
       EXPECT_FLOAT_EQ(Top(s.rows[2]), 500);
       EXPECT_FLOAT_EQ(Top(s.rows[0]), 500 - 30 - 4);
     }},
    {"LayoutElementSize", [](ListScene& s) { s.elements[1]->preferredHeight = 50; },
     [](ListScene& s) { EXPECT_FLOAT_EQ(Top(s.rows[2]), 500 - 23 - 50 - 8); }},
    {"LayoutElementDisabled", [](ListScene& s) { s.elements[1]->SetEnabled(false); },
     [](ListScene& s) { EXPECT_FLOAT_EQ(Top(s.rows[2]), 500 - 23 - 0 - 8) << "an image without a sprite asks for nothing"; }},
    {"GroupSpacing", [](ListScene& s) { s.group->spacing = 10; },
     [](ListScene& s) { EXPECT_FLOAT_EQ(Top(s.rows[2]), 500 - 23 - 30 - 20); }},
    {"GroupPadding", [](ListScene& s) { s.group->padding.top = 6; },
     [](ListScene& s) { EXPECT_FLOAT_EQ(Top(s.rows[0]), 500 - 6); }},
    {"ParentSize", [](ListScene& s) { s.list->SetSizeDelta({-400, 10}); },
     [](ListScene& s) { EXPECT_FLOAT_EQ(s.rows[2]->rect().width, 400) << "controlled widths follow the list"; }},
};

TEST_P(LayoutInputs, AChangeShowsInTheFrameItIsMadeAndThenCostsNothing) {
  FrameChanging([this] { GetParam().change(*this); });
  GetParam().expect(*this);
  rt.Tick();
  rt.Tick();
  const size_t settled = passes();
  GetParam().expect(*this);
  rt.Tick();
  rt.Tick();
  EXPECT_EQ(passes(), settled) << "the canvas settles after the change";
}

INSTANTIATE_TEST_SUITE_P(EachInput, LayoutInputs, ::testing::ValuesIn(kInputs),
                         [](const ::testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

using LayoutPasses = ListScene;

TEST_F(LayoutPasses, WritingTheSameValuesEveryFrameRunsNoPass) {
  // The HUD hangs under a player who moves every frame.
  auto* player = GameObject::Create("Player");
  canvas->transform()->SetParent(player->transform(), false);
  rt.Tick();
  const engine::Rect before = ScreenRect(rows[2]);
  const size_t start = passes();
  int frame = 0;
  game->onUpdate = [&](testsupport::Recorder&) {
    ++frame;
    player->transform()->SetPosition({frame * 1.5f, 0, frame * 0.25f});
    label->text = std::string("Hi");
    rows[1]->gameObject()->SetActive(true);
    rows[2]->SetAnchoredPosition(rows[2]->anchoredPosition());
    rows[2]->SetSizeDelta(rows[2]->sizeDelta());
    group->spacing = 4;
    elements[1]->preferredHeight = 30;
    rows[1]->gameObject()->GetComponent<Image>()->SetFillAmount(0.5f);
  };
  for (int i = 0; i < 5; ++i) rt.Tick();
  EXPECT_EQ(passes(), start);
  EXPECT_EQ(ScreenRect(rows[2]), before) << "the HUD stays on the screen";

  // A second line: one pass shows it, and the list reads no size it changes, so it is done.
  game->onUpdate = nullptr;
  FrameChanging([this] { label->text = "Hi\nthere"; });
  EXPECT_EQ(passes(), start + 1);
  EXPECT_FLOAT_EQ(ScreenRect(rows[0]).height, 46);
  for (int i = 0; i < 4; ++i) rt.Tick();
  EXPECT_EQ(passes(), start + 1);
  // Other letters of the same size: the layout reads only the size a text asks for.
  FrameChanging([this] { label->text = "Ho\nthose"; });
  rt.Tick();
  EXPECT_EQ(passes(), start + 1);
}

TEST_F(LayoutPasses, PointerHitsSeeTheLayoutThatWasDrawn) {
  // Row 1 spans 443..473 and row 2 409..439; the label's second line pushes them 23 px down.
  FrameChanging([this] { label->text = "Hi\nthere"; });
  const Vector2 p{300, 430};
  ASSERT_TRUE(ScreenRect(rows[1]).Contains(p));
  std::vector<RaycastResult> hits;
  UISystem::Get().RaycastAll(p, hits);
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits[0].gameObject, rows[1]->gameObject());
  Click(p.x, p.y);
  EXPECT_EQ(clicks[1], 1);
  EXPECT_EQ(clicks[2], 0);

  // A change made between frames is in place for that frame's pointer step.
  label->text = "Hi";
  Click(p.x, p.y);
  EXPECT_EQ(clicks[2], 1);
  EXPECT_EQ(clicks[1], 1);
}

TEST_F(LayoutPasses, TheDrawListFollowsGraphicsAndCanvasOrderInTheFrameTheyChange) {
  auto graphics = [] {
    std::vector<std::string> names;
    for (const auto& item : UISystem::Get().drawList()) names.push_back(item.graphic->gameObject()->name);
    return names;
  };
  ASSERT_EQ(graphics(), (std::vector<std::string>{"Label", "Row1", "Row2"}));
  auto* under = GameObject::Create("Under")->AddComponent<Canvas>();
  auto* tint = GameObject::Create("Tint")->AddComponent<Image>();
  tint->transform()->SetParent(under->transform(), false);
  under->sortingOrder = -1;
  rt.Tick();
  // Overlays draw in rising sortingOrder: the new canvas goes under the list's.
  EXPECT_EQ(graphics(), (std::vector<std::string>{"Tint", "Label", "Row1", "Row2"}));
  FrameChanging([&] {
    under->sortingOrder = 1;
    rows[1]->GetComponent<Image>()->SetEnabled(false);
  });
  EXPECT_EQ(graphics(), (std::vector<std::string>{"Label", "Row2", "Tint"}));
  FrameChanging([&] { under->SetEnabled(false); });
  EXPECT_EQ(graphics(), (std::vector<std::string>{"Label", "Row2"}));
}

TEST_F(LayoutPasses, ALayoutThatNeedsASecondPassStillGetsIt) {
  // The bar centres a tag by the tag's own width, which the tag's fitter sets only after the bar
  // has placed it: a change takes two passes to settle.
  RectTransform* bar = Rect("Bar", 0, 0, 300, 40);
  auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->childAlignment = TextAnchor::MiddleCenter;
  row->childControlWidth = row->childForceExpandWidth = false;
  RectTransform* tag = Rect("Tag", 0, 0, 10, 10, bar);
  auto* text = tag->gameObject()->AddComponent<Text>();
  text->fontSize = 20;
  text->text = "ab";
  tag->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 3; ++i) rt.Tick();
  EXPECT_FLOAT_EQ(ScreenRect(tag).x, (300 - 22) / 2.0f);
  FrameChanging([&] { text->text = "abcdef"; });
  rt.Tick();
  EXPECT_FLOAT_EQ(ScreenRect(tag).width, 66);
  EXPECT_FLOAT_EQ(ScreenRect(tag).x, (300 - 66) / 2.0f);
  const size_t settled = passes();
  rt.Tick();
  EXPECT_EQ(passes(), settled);
}

// Groups that place only by sizes worked out before placing, with fitters and stretched
// children below them: after a change one pass leaves nothing for a second, which is why the
// UI system runs one.
TEST_F(LayoutPasses, OnePassSettlesLayoutsThatReadNoSizeTheyChange) {
  RectTransform* panel = Rect("Panel", 0, 0, 500, 300);
  auto* across = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
  across->childForceExpandWidth = false;
  across->padding = {4, 4, 6, 6};
  across->childAlignment = TextAnchor::MiddleCenter;
  RectTransform* column = Rect("Column", 0, 0, 1, 1, panel);
  column->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 3;
  auto* fit = column->gameObject()->AddComponent<ContentSizeFitter>();
  fit->horizontalFit = fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<Text*> texts;
  for (int i = 0; i < 3; ++i) {
    texts.push_back(Rect("Line", 0, 0, 1, 1, column)->gameObject()->AddComponent<Text>());
    texts.back()->text = "line";
    RectTransform* fill = Rect("Fill", 0, 0, 0, 0, texts.back()->transform());
    fill->SetAnchorMax({1, 1});  // stretches with its line
    fill->gameObject()->AddComponent<Image>();
  }
  RectTransform* side = Rect("Side", 0, 0, 1, 1, panel);
  side->gameObject()->AddComponent<LayoutElement>()->flexibleWidth = 1;
  rt.Tick();

  using Change = std::function<void()>;
  const Change changes[] = {
      [&] { texts[1]->text = "a much longer line\nand a second"; },
      [&] { texts[0]->gameObject()->SetActive(false); },
      [&] { panel->SetSizeDelta({320, 200}); },
      [&] { across->childAlignment = TextAnchor::LowerRight; },
      [&] { fit->horizontalFit = ContentSizeFitter::FitMode::MinSize; },
  };
  LayoutSnapshot once, twice;
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    once.Capture(canvas->rectTransform());
    LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->rectTransform());
    twice.Capture(canvas->rectTransform());
    EXPECT_FALSE(once.readsCurrentSizes());
    EXPECT_TRUE(once == twice) << "change " << i;
  }
}

}  // namespace
