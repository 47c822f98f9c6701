#include "engine/ui/LayoutSnapshot.h"

#include <bit>

#include "engine/object/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Bits, not values: a NaN equals itself, and -0 against 0 costs at most one needless pass.
void LayoutSnapshot::Add(float v) { Add(std::bit_cast<uint32_t>(v)); }

void LayoutSnapshot::Capture(RectTransform* root) {
  Clear();
  if (!root) return;
  // The one thing above the canvas that its pass reads: the rectangle it hangs in.
  const Rect parent = root->ParentRect();
  Add(parent.x);
  Add(parent.y);
  Add(parent.width);
  Add(parent.height);
  Walk(root, true);
}

void LayoutSnapshot::AddRect(const RectTransform& r, bool root) {
  Add(r.anchorMin_);
  Add(r.anchorMax_);
  Add(r.pivot_);
  Add(r.sizeDelta_);
  // Where the canvas itself sits moves nothing inside it (the caller brings it in step), and a
  // HUD under a moving player sits somewhere new every frame.
  if (root) return;
  Add(r.anchored_);
  Add(r.syncedLocal_);
  Add(r.syncedReference_);
  Add(r.synced_);
  const Vector3& p = r.localPosition();
  Add(p.x);
  Add(p.y);
  Add(p.z);
}

void LayoutSnapshot::Walk(const Transform* t, bool root) {
  // Looked up once: this walk runs over every UI object twice a frame.
  static const TypeInfo& kRect = RectTransform::StaticType();
  static const TypeInfo& kGraphic = Graphic::StaticType();
  static const TypeInfo& kGroup = LayoutGroup::StaticType();
  static const TypeInfo& kElement = LayoutElement::StaticType();
  static const TypeInfo& kFitter = ContentSizeFitter::StaticType();
  static const TypeInfo& kCanvas = Canvas::StaticType();
  const GameObject* go = t->gameObject();
  Add(go);
  Add(go->activeInHierarchy());
  // Nothing reads below an inactive object: the pass, the groups and the draw list skip it.
  if (!go->activeInHierarchy()) return;
  for (const auto& owned : go->components()) {
    const Component* c = owned.get();
    const TypeInfo& type = c->GetType();
    if (c == t) {
      if (type.IsA(kRect)) AddRect(*static_cast<const RectTransform*>(c), root);
    } else if (type.IsA(kGraphic)) {
      const auto* g = static_cast<const Graphic*>(c);
      Add(c);
      Add(g->enabled());
      Add(g->PreferredSize());
      Add(g->MinSize());
    } else if (type.IsA(kGroup)) {
      const auto* lg = static_cast<const LayoutGroup*>(c);
      Add(c);
      Add(lg->enabled());
      lg->AddSettings(*this);
      if (lg->enabled() && lg->ReadsCurrentSizes()) readsCurrentSizes_ = true;
    } else if (type.IsA(kElement)) {
      const auto* e = static_cast<const LayoutElement*>(c);
      Add(c);
      Add(e->enabled());
      Add(e->ignoreLayout);
      Add(e->minWidth);
      Add(e->minHeight);
      Add(e->preferredWidth);
      Add(e->preferredHeight);
      Add(e->flexibleWidth);
      Add(e->flexibleHeight);
    } else if (type.IsA(kFitter)) {
      const auto* f = static_cast<const ContentSizeFitter*>(c);
      Add(c);
      Add(f->enabled());
      Add(static_cast<int>(f->horizontalFit));
      Add(static_cast<int>(f->verticalFit));
    } else if (type.IsA(kCanvas)) {
      // A nested canvas that sorts on its own leaves the draw list of this one.
      const auto* cv = static_cast<const Canvas*>(c);
      Add(c);
      Add(cv->enabled());
      Add(cv->overrideSorting);
    }
  }
  const auto& kids = t->children();
  Add(static_cast<uint32_t>(kids.size()));
  for (const Transform* k : kids) Walk(k, false);
}

}  // namespace engine
