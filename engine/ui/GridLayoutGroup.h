#pragma once
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in cells of cellSize, filling rows from the upper left (or columns with startAxis
// Vertical). Flexible fits as many columns as the width allows; the fixed constraints set the
// column or row count.
class GridLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)

 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };
  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  LayoutSizes CalculateSizes(const std::vector<LayoutSizes>& children) const override;
  void SetLayout(const std::vector<RectTransform*>& children, const std::vector<LayoutSizes>& sizes) override;
  void AddSettings(LayoutSnapshot& s) const override;
  bool ReadsCurrentSizes() const override { return constraint == Constraint::Flexible; }

 private:
  void CellCounts(int n, int& columns, int& rows) const;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Axis, {"Horizontal", 0}, {"Vertical", 1})
ENGINE_ENUM_NAMES(engine::GridLayoutGroup::Constraint, {"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2})
