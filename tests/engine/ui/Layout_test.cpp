/*
 * Builds small layouts under the fixture's canvas, lets the layout code run and compares the
 * resulting sizes and corners with sums worked out by hand. Children start at placeholder sizes
 * such as 1 x 1 or 10 x 10, which the groups have to replace. Layout runs through
 * ForceRebuildLayoutImmediate or inside rt.Tick(), so expectations come after one of the two.
 * World positions equal screen pixels here because the canvas has no scaler.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

using Layout = UiFixture;

// Corner 0 is the lower-left one. Reading it in world space keeps the result independent of the
// pivots involved.
Vector2 LowerLeft(RectTransform* r) {
  Vector3 k[4];
  r->GetWorldCorners(k);
  return {k[0].x, k[0].y};
}

TEST_F(Layout, VerticalListWithAFitterGrowsWithItsRowsFromTheTop) {
  RectTransform* list = Rect("List", 100, 100, 300, 10);
  // The fitter resizes about the pivot, so the pivot must lie on the top edge for the list to grow
  // downwards. With the helper's lower-left pivot the top would rise instead and the rows'
  // expected y values would no longer hold.
  list->SetPivot({0, 1});
  list->SetAnchoredPosition({100, 500});  // top edge at y = 500
  auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->padding = {5, 5, 10, 10};
  group->spacing = 4;
  group->childForceExpandHeight = false;
  auto* fitter = list->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) {
    RectTransform* row = Rect("Row" + std::to_string(i), 0, 0, 10, 10, list);
    row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
    rows.push_back(row);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(list);
  EXPECT_FLOAT_EQ(list->rect().height, 10 + 3 * 30 + 2 * 4 + 10);
  EXPECT_EQ(LowerLeft(rows[0]), Vector2(105, 500 - 10 - 30));
  EXPECT_EQ(LowerLeft(rows[2]), Vector2(105, 500 - 10 - 30 * 3 - 4 * 2));
  EXPECT_FLOAT_EQ(rows[1]->rect().width, 290) << "rows fill the width";
  // Two rows need one gap: 10 + 60 + 4 + 10 = 84, down from 118. Here the ordinary frame does the
  // layout, not a forced rebuild.
  rows[1]->gameObject()->SetActive(false);  // hidden rows leave the list
  rt.Tick();
  EXPECT_FLOAT_EQ(list->rect().height, 10 + 2 * 30 + 4 + 10);
}

// The preferred widths take 100 of the 300 px. The spare 200 is split 1 : 3, giving widths of 100
// and 200, so B starts at x = 100.
TEST_F(Layout, HorizontalRowSharesSpareWidthByFlexibility) {
  RectTransform* bar = Rect("Bar", 0, 0, 300, 40);
  auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  group->childForceExpandWidth = false;
  RectTransform* a = Rect("A", 0, 0, 1, 1, bar);
  RectTransform* b = Rect("B", 0, 0, 1, 1, bar);
  auto* ea = a->gameObject()->AddComponent<LayoutElement>();
  ea->preferredWidth = 50;
  ea->flexibleWidth = 1;
  auto* eb = b->gameObject()->AddComponent<LayoutElement>();
  eb->preferredWidth = 50;
  eb->flexibleWidth = 3;
  rt.Tick();
  EXPECT_FLOAT_EQ(a->rect().width, 50 + 200 * 0.25f);
  EXPECT_FLOAT_EQ(b->rect().width, 50 + 200 * 0.75f);
  EXPECT_EQ(LowerLeft(b), Vector2(100, 0));
}

TEST_F(Layout, GridFillsRowsAndAFitterSizesTheContainerToThem) {
  RectTransform* slots = Rect("Slots", 0, 0, 10, 100);
  auto* grid = slots->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {80, 80};
  grid->spacing = {20, 10};
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 1;
  auto* fitter = slots->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 4; ++i) cells.push_back(Rect("Slot", 0, 0, 1, 1, slots));
  rt.Tick();
  EXPECT_FLOAT_EQ(slots->rect().width, 4 * 80 + 3 * 20);
  // Three cells and three gaps come before the last one: 3 * (80 + 20) = 300. Cells hang from the
  // top of the 100 px container, hence y = 100 - 80 = 20.
  EXPECT_EQ(LowerLeft(cells[3]), Vector2(300, 20));
  EXPECT_EQ(cells[3]->rect().size(), Vector2(80, 80));
}

TEST_F(Layout, TextAsksForRoomForItsLongestLine) {
  RectTransform* r = Rect("T", 0, 0, 1, 1);
  auto* t = r->gameObject()->AddComponent<Text>();
  t->fontSize = 20;
  t->text = "Picked\n<b>Rifle</b> (+30)";
  auto* fitter = r->gameObject()->AddComponent<ContentSizeFitter>();
  fitter->horizontalFit = fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  rt.Tick();
  // The longest line is "Rifle (+30)" with 11 characters once the tags are dropped, at 0.55 of the
  // font size each: 121 px. Two lines at 1.15 give 46 px.
  EXPECT_FLOAT_EQ(r->rect().width, 11 * 20 * 0.55f) << "tags take no room";
  EXPECT_FLOAT_EQ(r->rect().height, 2 * 20 * 1.15f);
}

}  // namespace
