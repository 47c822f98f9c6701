/*
 * Shared ground of the layout groups: it picks the children that take part, turns childAlignment
 * into offsets and places a child on one axis. Derived groups override the sizing and placing
 * steps and call these helpers from them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

ENGINE_REGISTER(LayoutGroup) { t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* c : transform()->children()) {
    auto* r = ComponentCast<RectTransform>(c);
    if (!r || !r->gameObject()->activeInHierarchy()) continue;
    // A disabled LayoutElement doesn't opt its object out.
    if (auto* e = r->gameObject()->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
    out.push_back(r);
  }
  return out;
}

LayoutSizes LayoutGroup::CalculateSizes(const std::vector<LayoutSizes>&) const { return {}; }
void LayoutGroup::SetLayout(const std::vector<RectTransform*>&, const std::vector<LayoutSizes>&) {}

void LayoutGroup::AddSettings(LayoutSnapshot& s) const {
  s.Add(padding.left);
  s.Add(padding.right);
  s.Add(padding.top);
  s.Add(padding.bottom);
  s.Add(static_cast<int>(childAlignment));
}

// Alignment values run row by row, three to a row: 5 gives 5 % 3 = 2, so 1.0 (right), and 5 / 3 =
// 1, so 0.5 (middle).
float LayoutGroup::AlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Adds the padding itself, so callers pass the bare content size. With 200 available, 100 of
// content and 10 padding on each side, centred content starts at 10 + 80 * 0.5 = 50. Content too
// large gives a negative surplus, which moves the start back.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  RectTransform* r = self();
  const float available = r ? (axis == 0 ? r->rect().width : r->rect().height) : 0.0f;
  const float required = requiredWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  child->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  const Rect r = child->rect();
  SetChildAlongAxis(child, axis, pos, axis == 0 ? r.width : r.height);
}

}  // namespace engine
