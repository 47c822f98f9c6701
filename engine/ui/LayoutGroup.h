#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/ui/LayoutSnapshot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  static void Reflect(RecordBuilder<RectOffset>& b) {
    b.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
  }
};

// What a rectangle asks of its parent's layout, per axis (0 horizontal, 1 vertical).
struct LayoutSizes {
  Vector2 min, preferred, flexible;
};

// Base of the groups that place their children. The layout pass first asks every rectangle
// its sizes from the leaves up, then places children from the root down.
class LayoutGroup : public Behaviour {
  ENGINE_COMPONENT(LayoutGroup, Behaviour)

 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The children it lays out: active rectangles that do not ignore layout, in order.
  std::vector<RectTransform*> LayoutChildren() const;
  // Its own sizes from those of its children (given in the same order).
  virtual LayoutSizes CalculateSizes(const std::vector<LayoutSizes>& children) const;
  virtual void SetLayout(const std::vector<RectTransform*>& children, const std::vector<LayoutSizes>& sizes);
  // Adds every setting the two above read, so the UI system sees when one changes; a group
  // with fields of its own extends it.
  virtual void AddSettings(LayoutSnapshot& s) const;
  // True when placing reads a size the same pass may change afterwards (a child's own size on
  // an axis the group leaves to it, a grid's own width), so a pass that moved things may need
  // another to settle.
  virtual bool ReadsCurrentSizes() const { return false; }

 protected:
  RectTransform* self() const { return ComponentCast<RectTransform>(transform()); }
  float StartOffset(int axis, float requiredWithoutPadding) const;
  float AlignmentOnAxis(int axis) const;
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
};

}  // namespace engine
