/*
 * Sizes and places children in a row or a column, one axis at a time. ChildSizes gives a child's
 * minimum, preferred and flexible size on an axis; CalculateSizes combines them into the group's
 * own, and SetLayout uses those totals to share out the room the group really has. Along the main
 * axis sizes add up, across it the largest counts. Both methods expect one size per child, in the
 * order of LayoutChildren.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(HorizontalOrVerticalLayoutGroup) {
  t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
      .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
      .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
      .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
      .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
      .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

// With the base's padding and alignment, these are all the settings the layout math reads; a new
// one belongs here too.
void HorizontalOrVerticalLayoutGroup::AddSettings(LayoutSnapshot& s) const {
  LayoutGroup::AddSettings(s);
  s.Add(spacing);
  s.Add(childForceExpandWidth);
  s.Add(childForceExpandHeight);
  s.Add(childControlWidth);
  s.Add(childControlHeight);
  s.Add(reverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform* child, const LayoutSizes& s, int axis, float& min,
                                                 float& pref, float& flex) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (control) {
    min = axis == 0 ? s.min.x : s.min.y;
    pref = axis == 0 ? s.preferred.x : s.preferred.y;
    flex = axis == 0 ? s.flexible.x : s.flexible.y;
  } else {
    // An uncontrolled child keeps its current size, so that size is both its minimum and its
    // preferred one.
    const Rect r = child->rect();
    min = pref = axis == 0 ? r.width : r.height;
    flex = 0.0f;
  }
  // Force expand gives the child a share of spare room even if it asks for none; a larger flexible
  // value stands.
  if (expand) flex = std::max(flex, 1.0f);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(const std::vector<LayoutSizes>& sizes) const {
  const std::vector<RectTransform*> kids = LayoutChildren();
  LayoutSizes out;
  for (int axis = 0; axis < 2; ++axis) {
    // A row has axis 1 across it, a column axis 0.
    const bool across = isVertical() ^ (axis == 1);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    float tMin = pad, tPref = pad, tFlex = 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
      float mn, pf, fx;
      ChildSizes(kids[i], sizes[i], axis, mn, pf, fx);
      if (across) {
        tMin = std::max(mn + pad, tMin);
        tPref = std::max(pf + pad, tPref);
        tFlex = std::max(fx, tFlex);
      } else {
        // The first child has no gap before it, so n children add n - 1 spacings.
        tMin += mn + (i > 0 ? spacing : 0.0f);
        tPref += pf + (i > 0 ? spacing : 0.0f);
        tFlex += fx;
      }
    }
    // A child may prefer less than its minimum; the total must not, as SetLayout interpolates
    // between the two.
    tPref = std::max(tMin, tPref);
    (axis == 0 ? out.min.x : out.min.y) = tMin;
    (axis == 0 ? out.preferred.x : out.preferred.y) = tPref;
    (axis == 0 ? out.flexible.x : out.flexible.y) = tFlex;
  }
  return out;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(const std::vector<RectTransform*>& kidsIn,
                                                const std::vector<LayoutSizes>& sizesIn) {
  RectTransform* me = self();
  if (!me) return;
  std::vector<RectTransform*> kids = kidsIn;
  std::vector<LayoutSizes> sizes = sizesIn;
  if (reverseArrangement) {
    std::reverse(kids.begin(), kids.end());
    std::reverse(sizes.begin(), sizes.end());
  }
  // Takes the unreversed sizes, because CalculateSizes pairs them with its own unreversed child
  // list.
  const LayoutSizes total = CalculateSizes(sizesIn);
  for (int axis = 0; axis < 2; ++axis) {
    const float size = axis == 0 ? me->rect().width : me->rect().height;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = isVertical() ^ (axis == 1);
    const float pad = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    const float align = AlignmentOnAxis(axis);
    if (across) {
      const float inner = size - pad;
      for (size_t i = 0; i < kids.size(); ++i) {
        float mn, pf, fx;
        ChildSizes(kids[i], sizes[i], axis, mn, pf, fx);
        // A flexible child may fill the inner size, others stop at their preferred size: with 80
        // inside and 30 preferred, that is 80 or 30. The minimum wins even if it overflows the
        // group.
        const float required = Mathf::Clamp(inner, mn, fx > 0.0f ? size : pf);
        const float start = StartOffset(axis, required);
        if (control) {
          SetChildAlongAxis(kids[i], axis, start, required);
        } else {
          const float own = axis == 0 ? kids[i]->rect().width : kids[i]->rect().height;
          // The child keeps its size and is aligned within its slot: 40 wide in a slot of 100,
          // centred, it moves in by 30.
          SetChildAlongAxis(kids[i], axis, start + (required - own) * align);
        }
      }
      continue;
    }
    const float tMin = axis == 0 ? total.min.x : total.min.y;
    const float tPref = axis == 0 ? total.preferred.x : total.preferred.y;
    const float tFlex = axis == 0 ? total.flexible.x : total.flexible.y;
    float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
    float flexMul = 0.0f;
    const float surplus = size - tPref;
    if (surplus > 0.0f) {
      // With nobody to take the surplus, the children move as one block by the alignment.
      // StartOffset adds the padding itself, so it is taken off here.
      if (tFlex == 0.0f)
        pos = StartOffset(axis, tPref - pad);
      else
        flexMul = surplus / tFlex;
    }
    // How far children grow from minimum to preferred: a size of 150 between totals of 100 and 200
    // gives 0.5. Equal totals would divide by zero, hence the 0.
    const float minMax = tMin != tPref ? Mathf::Clamp01((size - tMin) / (tPref - tMin)) : 0.0f;
    for (size_t i = 0; i < kids.size(); ++i) {
      float mn, pf, fx;
      ChildSizes(kids[i], sizes[i], axis, mn, pf, fx);
      const float childSize = Mathf::Lerp(mn, pf, minMax) + fx * flexMul;
      if (control) {
        SetChildAlongAxis(kids[i], axis, pos, childSize);
      } else {
        const float own = axis == 0 ? kids[i]->rect().width : kids[i]->rect().height;
        SetChildAlongAxis(kids[i], axis, pos + (childSize - own) * align);
      }
      // Advances by the slot, not by the child's own size, so uncontrolled children don't shift
      // those after them.
      pos += childSize + spacing;
    }
  }
}

}  // namespace engine
