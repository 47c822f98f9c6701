#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// Children in a row or a column: along the main axis one after another with `spacing` between;
// across it, each child fills the group (childForceExpand) or takes its preferred size, placed
// by childAlignment. Controlled sizes come from the children's layout sizes; spare room along
// the main axis goes to flexible children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float spacing = 0.0f;
  bool childForceExpandWidth = true, childForceExpandHeight = true;
  bool childControlWidth = true, childControlHeight = true;
  bool reverseArrangement = false;

  LayoutSizes CalculateSizes(const std::vector<LayoutSizes>& children) const override;
  void SetLayout(const std::vector<RectTransform*>& children, const std::vector<LayoutSizes>& sizes) override;
  void AddSettings(LayoutSnapshot& s) const override;
  bool ReadsCurrentSizes() const override { return !childControlWidth || !childControlHeight; }

 protected:
  virtual bool isVertical() const { return false; }

 private:
  void ChildSizes(const RectTransform* child, const LayoutSizes& s, int axis, float& min, float& pref, float& flex) const;
};

}  // namespace engine
