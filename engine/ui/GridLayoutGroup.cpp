/*
 * Lays children out in equal cells. CellCounts settles the number of columns and rows,
 * CalculateSizes turns the counts into the sizes the group asks for, and SetLayout places each
 * child by its index. The children's own sizes are ignored: only their number matters. In Flexible
 * mode the counts depend on the group's current width, so the width must be settled before the
 * height is right.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(GridLayoutGroup) {
  t.Field("cellSize", &GridLayoutGroup::cellSize)
      .Field("spacing", &GridLayoutGroup::spacing)
      .Field("startAxis", &GridLayoutGroup::startAxis)
      .Field("constraint", &GridLayoutGroup::constraint)
      .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// With the base's padding and alignment, these are all the settings the grid math reads; a new one
// belongs here too.
void GridLayoutGroup::AddSettings(LayoutSnapshot& s) const {
  LayoutGroup::AddSettings(s);
  s.Add(cellSize);
  s.Add(spacing);
  s.Add(static_cast<int>(startAxis));
  s.Add(static_cast<int>(constraint));
  s.Add(constraintCount);
}

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) const {
  const int count = std::max(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    // Division rounded up, so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 =
    // 3 rows.
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = (n + rows - 1) / rows;
  } else {
    const RectTransform* r = self();
    const float width = r ? r->rect().width : 0.0f;
    // N columns need only N - 1 gaps, so one spacing is added to the width first: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from rounding
    // down to 2.
    columns = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    rows = (n + columns - 1) / columns;
  }
  // No more columns than children, so alignment works on the cells in use. Both counts end up at
  // least 1, which SetLayout needs as it divides by them.
  columns = std::max(1, std::min(columns, std::max(1, n)));
  rows = std::max(1, rows);
}

LayoutSizes GridLayoutGroup::CalculateSizes(const std::vector<LayoutSizes>& children) const {
  const int n = static_cast<int>(children.size());
  int columns = 1, rows = 1;
  if (constraint == Constraint::Flexible) {
    // The preferred width aims at a near-square grid: 10 children ask for 4 columns.
    columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
    rows = (n + columns - 1) / std::max(1, columns);
  } else {
    CellCounts(n, columns, rows);
  }
  LayoutSizes s;
  auto span = [](int cells, float cell, float gap) { return cells > 0 ? cells * cell + (cells - 1) * gap : 0.0f; };
  s.preferred = {padding.horizontal() + span(columns, cellSize.x, spacing.x), padding.vertical() + span(rows, cellSize.y, spacing.y)};
  // The minimum is one cell, except along a fixed count, where the whole span is needed.
  s.min = {padding.horizontal() + cellSize.x, padding.vertical() + cellSize.y};
  if (constraint == Constraint::FixedColumnCount) s.min.x = s.preferred.x;
  if (constraint == Constraint::FixedRowCount) s.min.y = s.preferred.y;
  if (constraint == Constraint::Flexible) {
    // The height follows the width the group really has.
    CellCounts(n, columns, rows);
    s.preferred.y = s.min.y = padding.vertical() + span(rows, cellSize.y, spacing.y);
  }
  return s;
}

void GridLayoutGroup::SetLayout(const std::vector<RectTransform*>& kids, const std::vector<LayoutSizes>&) {
  const int n = static_cast<int>(kids.size());
  int columns, rows;
  CellCounts(n, columns, rows);
  const float usedW = columns * cellSize.x + (columns - 1) * spacing.x;
  const float usedH = rows * cellSize.y + (rows - 1) * spacing.y;
  const float x0 = StartOffset(0, usedW), y0 = StartOffset(1, usedH);
  for (int i = 0; i < n; ++i) {
    // Child 4 lands in column 1, row 1 when filling rows of 3, and in column 2, row 0 when filling
    // columns of 2.
    const int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    const int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    SetChildAlongAxis(kids[static_cast<size_t>(i)], 0, x0 + col * (cellSize.x + spacing.x), cellSize.x);
    SetChildAlongAxis(kids[static_cast<size_t>(i)], 1, y0 + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

}  // namespace engine
