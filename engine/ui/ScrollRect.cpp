/*
 * Scrolls by moving the content's anchored position while the view stays still. Bounds2()
 * expresses both in the view's space, and OffsetFor() and the normalized positions are built on
 * it. Drags, the wheel, the normalized setters and the per-frame motion end in
 * SetContentPosition(), which holds locked axes and reports changes. During a drag LateUpdate()
 * only measures velocity; once dragging_ is cleared it uses that velocity to coast or spring back.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER(ScrollRect) {
  t.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movementType", &ScrollRect::movementType)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("decelerationRate", &ScrollRect::decelerationRate)
      .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
      .Field("onValueChanged", &ScrollRect::onValueChanged);
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return ComponentCast<RectTransform>(transform());
}

// Returns false, leaving the outputs unset, without content or a view. The content's box is the
// extent of its four corners in the view's space, so its scale and rotation are included.
bool ScrollRect::Bounds2(Vector2& cMin, Vector2& cMax, Vector2& vMin, Vector2& vMax) const {
  RectTransform* c = content.Get();
  RectTransform* v = View();
  if (!c || !v) return false;
  const Rect vr = v->rect();
  vMin = vr.min();
  vMax = vr.max();
  Vector3 corners[4];
  c->GetWorldCorners(corners);
  for (int i = 0; i < 4; ++i) {
    Vector3 l = v->InverseTransformPoint(corners[i]);
    Vector2 p{l.x, l.y};
    if (i == 0) {
      cMin = cMax = p;
    } else {
      cMin = {std::min(cMin.x, p.x), std::min(cMin.y, p.y)};
      cMax = {std::max(cMax.x, p.x), std::max(cMax.y, p.y)};
    }
  }
  return true;
}

// The correction that brings the content back in range after a move by delta; zero on locked axes.
// With a view of 0 to 100, content that would span 10 to 310 gets -10, and content that would span
// -210 to 90 gets +10.
Vector2 ScrollRect::OffsetFor(Vector2 delta) const {
  Vector2 cMin, cMax, vMin, vMax;
  if (!Bounds2(cMin, cMax, vMin, vMax)) return {};
  cMin += delta;
  cMax += delta;
  Vector2 off;
  if (horizontal) {
    if (cMax.x - cMin.x <= vMax.x - vMin.x) off.x = vMin.x - cMin.x;  // shorter than the view: start at its left
    else if (cMin.x > vMin.x) off.x = vMin.x - cMin.x;
    else if (cMax.x < vMax.x) off.x = vMax.x - cMax.x;
  }
  if (vertical) {
    if (cMax.y - cMin.y <= vMax.y - vMin.y) off.y = vMax.y - cMax.y;  // shorter: start at its top
    else if (cMax.y < vMax.y) off.y = vMax.y - cMax.y;
    else if (cMin.y > vMin.y) off.y = vMin.y - cMin.y;
  }
  return off;
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 cMin, cMax, vMin, vMax;
  if (!Bounds2(cMin, cMax, vMin, vMax)) return {};
  auto axis = [](float cmin, float cmax, float vmin, float vmax) {
    const float span = (cmax - cmin) - (vmax - vmin);
    // Content that fits has no range to divide by, so the answer is just one end or the other.
    if (span <= 0.0f) return vmin > cmin ? 1.0f : 0.0f;
    // View 0 to 100 and content -50 to 250 leave a span of 200, giving 0.25. On the vertical axis
    // 0 is the bottom and 1 the top.
    return (vmin - cmin) / span;
  };
  return {axis(cMin.x, cMax.x, vMin.x, vMax.x), axis(cMin.y, cMax.y, vMin.y, vMax.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  // Each axis notifies on its own, so one call can invoke onValueChanged twice.
  SetHorizontalNormalizedPosition(p.x);
  SetVerticalNormalizedPosition(p.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  Vector2 cMin, cMax, vMin, vMax;
  RectTransform* c = content.Get();
  if (!c || !Bounds2(cMin, cMax, vMin, vMax)) return;
  const float span = (cMax.x - cMin.x) - (vMax.x - vMin.x);
  // The inverse of normalizedPosition(): 0.25 of a 200 span puts the content's left edge 50 left
  // of the view's. The anchored position then moves by the difference from where that edge is now.
  const float wantedMin = vMin.x - value * span;
  Vector2 a = c->anchoredPosition();
  SetContentPosition({a.x + (wantedMin - cMin.x), a.y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  Vector2 cMin, cMax, vMin, vMax;
  RectTransform* c = content.Get();
  if (!c || !Bounds2(cMin, cMax, vMin, vMax)) return;
  const float span = (cMax.y - cMin.y) - (vMax.y - vMin.y);
  const float wantedMin = vMin.y - value * span;
  Vector2 a = c->anchoredPosition();
  SetContentPosition({a.x, a.y + (wantedMin - cMin.y)});
}

void ScrollRect::SetContentPosition(Vector2 p) {
  RectTransform* c = content.Get();
  if (!c) return;
  Vector2 a = c->anchoredPosition();
  if (!horizontal) p.x = a.x;
  if (!vertical) p.y = a.y;
  if (p != a) c->SetAnchoredPosition(p);
  NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
  Vector2 n = normalizedPosition();
  if (n != lastNormalized_) {
    // Stored before the call, so a listener that scrolls again is compared with the value it was
    // just given.
    lastNormalized_ = n;
    onValueChanged.Invoke(n);
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Stops content that is still coasting, before any drag begins.
  if (e.button == PointerEventData::InputButton::Left) velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (e.button != PointerEventData::InputButton::Left || !c || !isActiveAndEnabled()) return;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, e.pressEventCamera(), pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  // Makes the first velocity sample in LateUpdate() cover only movement since the drag began.
  lastPosition_ = contentStart_;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!dragging_ || !c || e.button != PointerEventData::InputButton::Left) return;
  Vector2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(View(), e.position, e.pressEventCamera(), local)) return;
  // Measured from the start of the drag instead of step by step, so rounding does not build up and
  // the content stays under the pointer.
  Vector2 p = contentStart_ + (local - pointerStart_);
  // OffsetFor() takes a move, not a position, hence the subtraction.
  if (movementType == MovementType::Clamped) p += OffsetFor(p - c->anchoredPosition());
  SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  RectTransform* c = content.Get();
  if (!c || !isActiveAndEnabled()) return;
  Vector2 d = e.scrollDelta;
  d.y = -d.y;  // the wheel turned away from the user moves the view up the content
  // With one scrolling axis, the stronger wheel direction drives it: a sideways turn of 3 scrolls
  // a vertical list by 3.
  if (vertical && !horizontal && std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
  if (horizontal && !vertical && std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
  Vector2 p = c->anchoredPosition() + d * scrollSensitivity;
  if (movementType == MovementType::Clamped) p += OffsetFor(p - c->anchoredPosition());
  SetContentPosition(p);
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  // Unscaled time keeps the list moving when the game's time scale is 0.
  const float dt = Runtime::Get().time().unscaledDeltaTime;
  Vector2 pos = c->anchoredPosition();
  if (dragging_) {
    // Blends towards this frame's speed, so one uneven frame does not decide the speed at release.
    // A zero dt would divide by zero.
    if (inertia && dt > 0.0f) velocity = Vector2::Lerp(velocity, (pos - lastPosition_) / dt, dt * 10.0f);
    lastPosition_ = pos;
    return;
  }
  // A zero move asks how far out of range the content is now, which also catches content or a view
  // that changed size.
  const Vector2 off = movementType == MovementType::Unrestricted ? Vector2() : OffsetFor(Vector2());
  if (off != Vector2()) {
    if (movementType == MovementType::Clamped || elasticity <= 0.0f) {
      pos += off;
      velocity = Vector2();
    } else {
      // Springs back over about `elasticity` seconds.
      Vector2 target = pos + off;
      // SmoothDamp updates the speeds through these copies, so the release speed carries into the
      // spring.
      float vx = velocity.x, vy = velocity.y;
      pos.x = Mathf::SmoothDamp(pos.x, target.x, vx, elasticity, dt);
      pos.y = Mathf::SmoothDamp(pos.y, target.y, vy, elasticity, dt);
      velocity = {vx, vy};
      // The spring only creeps towards its target, so the last half unit is closed at once.
      if ((target - pos).magnitude() < 0.5f) {
        pos = target;
        velocity = Vector2();
      }
    }
    SetContentPosition(pos);
  } else if (inertia && velocity.sqrMagnitude() > 0.0f) {
    // The rate is the share of speed left after one second, whatever the frame rate: 0.25 leaves
    // half after 0.5 seconds.
    velocity *= std::pow(decelerationRate, dt);
    if (velocity.magnitude() < 1.0f) velocity = Vector2();
    SetContentPosition(pos + velocity * dt);
  }
  lastPosition_ = c->anchoredPosition();
  // Reports changes that did not come through SetContentPosition(), such as content that grew.
  NotifyIfMoved();
}

}  // namespace engine
