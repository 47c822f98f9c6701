/*
 * Turns anchors, pivot and size into a rectangle and keeps the local position equal to the anchor
 * reference point plus the anchored position. Sizes are worked out afresh from the parent's
 * rectangle on each call, so a parent's change shows at once. Positions are stored, and Sync()
 * compares them with the values stamped last time to decide which side follows. Setters that
 * change the shape go through ChangeKeepingChildren(), which syncs before and after the change.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(RectTransform) {
  t.Property("anchorMin", &RectTransform::anchorMin, &RectTransform::SetAnchorMin)
      .Property("anchorMax", &RectTransform::anchorMax, &RectTransform::SetAnchorMax)
      .Property("pivot", &RectTransform::pivot, &RectTransform::SetPivot)
      .Property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta)
      .Property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition);
}

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

Rect RectTransform::ParentRect() const {
  const auto* p = ComponentCast<const RectTransform>(parent());
  return p ? p->rect() : Rect();
}

Rect RectTransform::rect() const {
  const Rect pr = ParentRect();
  // A parent 200 wide with anchors 0 and 1 and a sizeDelta of -20 gives 180; with pivot 0.5 the
  // rectangle then runs from -90 to 90.
  const Vector2 size = Mul(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point anchored_ is measured from, in the parent's space: the pivot's fraction of the way
// between the two anchors. Anchors 0 and 1 with pivot 0.5 give the parent's middle.
Vector2 RectTransform::AnchorReference() const {
  const Rect pr = ParentRect();
  const Vector2 lo = pr.min() + Mul(pr.size(), anchorMin_);
  const Vector2 hi = pr.min() + Mul(pr.size(), anchorMax_);
  return lo + Mul(hi - lo, pivot_);
}

void RectTransform::Sync() {
  const Vector3 local = localPosition();
  const Vector2 here{local.x, local.y};
  const Vector2 ref = AnchorReference();
  // A direct move is tested first, so it wins when the parent has changed in the same interval:
  // the local position stays and anchored_ is recomputed against the new reference.
  if (!synced_ || here != syncedLocal_) {
    // First use, or moved through the plain transform: the position stands.
    anchored_ = here - ref;
    syncedLocal_ = here;
    syncedReference_ = ref;
    synced_ = true;
  } else if (ref != syncedReference_) {
    ApplyLocal();
  }
}

void RectTransform::ApplyLocal() {
  const Vector2 ref = AnchorReference();
  const Vector2 p = ref + anchored_;
  const Vector3 local = localPosition();
  syncedLocal_ = p;
  syncedReference_ = ref;
  synced_ = true;
  // Only x and y belong to the anchors, so z is carried over; an unchanged position is not written
  // again.
  if (local.x != p.x || local.y != p.y) SetLocalPosition({p.x, p.y, local.z});
}

template <class F>
void RectTransform::ChangeKeepingChildren(F&& change) {
  // Direct moves of this rectangle and its children must be taken in under the old shape. Left
  // until afterwards, a moved child would be measured against the new reference and would not
  // follow the change.
  Sync();
  for (Transform* c : children())
    if (auto* r = ComponentCast<RectTransform>(c)) r->Sync();
  change();
  ApplyLocal();
  for (Transform* c : children())
    if (auto* r = ComponentCast<RectTransform>(c)) r->Sync();
}

Vector2 RectTransform::anchoredPosition() const {
  const_cast<RectTransform*>(this)->Sync();
  return anchored_;
}

Vector3 RectTransform::anchoredPosition3D() const {
  Vector2 a = anchoredPosition();
  return {a.x, a.y, localPosition().z};
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Sync();
  anchored_ = v;
  ApplyLocal();
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
  SetAnchoredPosition({v.x, v.y});
  Vector3 l = localPosition();
  if (l.z != v.z) {
    SetLocalPosition({l.x, l.y, v.z});
    syncedLocal_ = {l.x, l.y};
  }
}

void RectTransform::SetAnchorMin(Vector2 v) { ChangeKeepingChildren([&] { anchorMin_ = v; }); }
void RectTransform::SetAnchorMax(Vector2 v) { ChangeKeepingChildren([&] { anchorMax_ = v; }); }
void RectTransform::SetPivot(Vector2 v) { ChangeKeepingChildren([&] { pivot_ = v; }); }
void RectTransform::SetSizeDelta(Vector2 v) { ChangeKeepingChildren([&] { sizeDelta_ = v; }); }

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Mul(sizeDelta_, pivot_); }
Vector2 RectTransform::offsetMax() const { return offsetMin() + sizeDelta_; }

void RectTransform::SetOffsetMin(Vector2 v) {
  // Measured before the change. The opposite corner stays put: with pivot 0.5, moving the lower
  // corner by 10 takes 10 off the size and adds 5 to the anchored position.
  const Vector2 delta = v - offsetMin();
  ChangeKeepingChildren([&] {
    sizeDelta_ -= delta;
    anchored_ += Mul(delta, Vector2(1, 1) - pivot_);
  });
}

void RectTransform::SetOffsetMax(Vector2 v) {
  const Vector2 delta = v - offsetMax();
  ChangeKeepingChildren([&] {
    sizeDelta_ += delta;
    anchored_ += Mul(delta, pivot_);
  });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const Rect pr = ParentRect();
  const int i = static_cast<int>(axis);
  // The part of the size that the anchors already supply. With a parent span of 200, asking for
  // 150 stores a sizeDelta of -50.
  const float parentSpan = i == 0 ? pr.width * (anchorMax_.x - anchorMin_.x) : pr.height * (anchorMax_.y - anchorMin_.y);
  Vector2 s = sizeDelta_;
  (i == 0 ? s.x : s.y) = size - parentSpan;
  SetSizeDelta(s);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  const bool horizontal = edge == Edge::Left || edge == Edge::Right;
  const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  ChangeKeepingChildren([&] {
    float anchor = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
      anchorMin_.x = anchorMax_.x = anchor;
      sizeDelta_.x = size;
      // Right edge, inset 10, size 100, pivot 0.5: the pivot lands at -60, so the rectangle covers
      // -110 to -10 from that edge.
      anchored_.x = fromEnd ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
    } else {
      anchorMin_.y = anchorMax_.y = anchor;
      sizeDelta_.y = size;
      anchored_.y = fromEnd ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
    }
  });
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
  const Rect r = rect();
  corners[0] = {r.x, r.y, 0};
  corners[1] = {r.x, r.yMax(), 0};
  corners[2] = {r.xMax(), r.yMax(), 0};
  corners[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
  // The world corners depend on the local position, so pending changes are applied first.
  const_cast<RectTransform*>(this)->Sync();
  GetLocalCorners(corners);
  for (int i = 0; i < 4; ++i) corners[i] = TransformPoint(corners[i]);
}

}  // namespace engine
