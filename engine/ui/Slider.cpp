/*
 * Keeps a number within a range, shows it by moving the anchors of the fill and the handle, and
 * reads it back from the pointer. Set is the one place that writes the value, so clamping,
 * redrawing and notifying stay together. A drag passes through UpdateDrag, which finds a fraction
 * of the area, then SetNormalizedValue, which maps it to the range, and ends in Set.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

ENGINE_REGISTER(Slider) {
  t.Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("direction", &Slider::direction)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Property("minValue", &Slider::minValue, &Slider::SetMinValue)
      .Property("maxValue", &Slider::maxValue, &Slider::SetMaxValue)
      .Property("value", &Slider::value, &Slider::SetValueWithoutNotify)
      .Field("onValueChanged", &Slider::onValueChanged);
}

void Slider::Set(float v, bool notify) {
  // The limits are put in order first because min_ can lie above max_, for instance when they are
  // changed one after the other: with min_ already 5 and max_ still 1, the value is held within 1
  // to 5.
  float clamped = Mathf::Clamp(v, std::min(min_, max_), std::max(min_, max_));
  if (wholeNumbers) clamped = std::round(clamped);
  const bool changed = clamped != value_;
  value_ = clamped;
  UpdateVisuals();
  // Comes last, so a listener finds the new value stored and the anchors moved.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetMinValue(float v) {
  min_ = v;
  Set(value_, false);
}
void Slider::SetMaxValue(float v) {
  max_ = v;
  Set(value_, false);
}

float Slider::normalizedValue() const { return min_ == max_ ? 0.0f : Mathf::InverseLerp(min_, max_, value_); }
void Slider::SetNormalizedValue(float n) { SetValue(Mathf::Lerp(min_, max_, n)); }

void Slider::OnEnable() { UpdateVisuals(); }

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  if (RectTransform* f = fillRect.Get()) {
    Vector2 lo(0, 0), hi(1, 1);
    // Picks the one edge that moves; the other three stay at the parent's edges. At n = 0.25,
    // LeftToRight fills x from 0 to 0.25 and RightToLeft from 0.75 to 1.
    float& a = horizontal ? (reversed ? lo.x : hi.x) : (reversed ? lo.y : hi.y);
    a = reversed ? 1.0f - n : n;
    f->SetAnchorMin(lo);
    f->SetAnchorMax(hi);
  }
  if (RectTransform* h = handleRect.Get()) {
    Vector2 lo(0, 0), hi(1, 1);
    const float at = reversed ? 1.0f - n : n;
    if (horizontal)
      lo.x = hi.x = at;
    else
      lo.y = hi.y = at;
    h->SetAnchorMin(lo);
    h->SetAnchorMax(hi);
  }
}

void Slider::UpdateDrag(const PointerEventData& e) {
  // The anchors are fractions of the parent's rectangle, so the pointer is measured against the
  // handle's parent, or else the fill's, and against the slider itself only when neither gives an
  // area.
  const RectTransform* area = nullptr;
  if (handleRect) area = ComponentCast<RectTransform>(handleRect->parent());
  if (!area && fillRect) area = ComponentCast<RectTransform>(fillRect->parent());
  if (!area) area = ComponentCast<RectTransform>(transform());
  Vector2 local;
  if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera(), local)) return;
  const Rect r = area->rect();
  const bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // r.x and r.y need not be 0: with r.x = -50 and a width of 200, a local x of 100 gives 0.75. An
  // area without size gives 0 and avoids the division.
  float n = horizontal ? (r.width > 0 ? (local.x - r.x) / r.width : 0) : (r.height > 0 ? (local.y - r.y) / r.height : 0);
  n = Mathf::Clamp01(n);
  SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerEventData::InputButton::Left && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerEventData::InputButton::Left && isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

}  // namespace engine
