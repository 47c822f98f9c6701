/*
 * Runs the layout pass as two recursions that share one cache, made anew for each call. Compute()
 * fills the cache with sizes, children before their parent, and Apply() then reads them while it
 * resizes and places from the parent down. Compute() has to finish the whole subtree first, since
 * Apply() looks sizes up with cache[] and a missing entry would silently read as a default
 * LayoutSizes.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/object/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"

namespace engine {

namespace {
using Cache = std::unordered_map<const RectTransform*, LayoutSizes>;

LayoutGroup* GroupOf(const GameObject* go) {
  auto* g = go->GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

const LayoutSizes& Compute(RectTransform* rt, Cache& cache) {
  if (auto it = cache.find(rt); it != cache.end()) return it->second;
  GameObject* go = rt->gameObject();
  // Children go first, so the group branch below finds their sizes already in the cache.
  for (Transform* c : rt->children())
    if (auto* r = ComponentCast<RectTransform>(c); r && r->gameObject()->activeInHierarchy()) Compute(r, cache);
  LayoutSizes s;
  if (LayoutGroup* g = GroupOf(go)) {
    std::vector<LayoutSizes> kids;
    for (RectTransform* k : g->LayoutChildren()) kids.push_back(cache[k]);
    s = g->CalculateSizes(kids);
  } else {
    for (auto* gr : go->GetComponents<Graphic>()) {
      if (!gr->enabled()) continue;
      Vector2 p = gr->PreferredSize(), m = gr->MinSize();
      s.preferred = {std::max(s.preferred.x, p.x), std::max(s.preferred.y, p.y)};
      s.min = {std::max(s.min.x, m.x), std::max(s.min.y, m.y)};
    }
  }
  // A negative field leaves the content's value standing, while 0 is a real override.
  if (auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
    if (e->minWidth >= 0) s.min.x = e->minWidth;
    if (e->minHeight >= 0) s.min.y = e->minHeight;
    if (e->preferredWidth >= 0) s.preferred.x = e->preferredWidth;
    if (e->preferredHeight >= 0) s.preferred.y = e->preferredHeight;
    if (e->flexibleWidth >= 0) s.flexible.x = e->flexibleWidth;
    if (e->flexibleHeight >= 0) s.flexible.y = e->flexibleHeight;
  }
  // Preferred never ends below min: min 50 with preferred 30 gives 50.
  s.preferred = {std::max(s.preferred.x, s.min.x), std::max(s.preferred.y, s.min.y)};
  // The returned reference survives later inserts, because unordered_map does not move its
  // elements when it grows.
  return cache[rt] = s;
}

void Apply(RectTransform* rt, Cache& cache) {
  GameObject* go = rt->gameObject();
  if (!go->activeInHierarchy()) return;
  rt->Sync();
  // The fitter runs before the group, so the group places its children inside the fitted size. The
  // children are visited last, after the group has set them.
  if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->enabled()) {
    const LayoutSizes& s = cache[rt];
    using M = ContentSizeFitter::FitMode;
    if (f->horizontalFit != M::Unconstrained)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, f->horizontalFit == M::MinSize ? s.min.x : s.preferred.x);
    if (f->verticalFit != M::Unconstrained)
      rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, f->verticalFit == M::MinSize ? s.min.y : s.preferred.y);
  }
  if (LayoutGroup* g = GroupOf(go)) {
    std::vector<RectTransform*> kids = g->LayoutChildren();
    std::vector<LayoutSizes> sizes;
    for (RectTransform* k : kids) sizes.push_back(cache[k]);
    g->SetLayout(kids, sizes);
  }
  for (Transform* c : rt->children())
    if (auto* r = ComponentCast<RectTransform>(c)) Apply(r, cache);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
  if (!root) return;
  Cache cache;
  Compute(root, cache);
  Apply(root, cache);
}

LayoutSizes LayoutRebuilder::GetSizes(RectTransform* rect) {
  if (!rect) return {};
  Cache cache;
  return Compute(rect, cache);
}

}  // namespace engine
