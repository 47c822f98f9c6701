#pragma once
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIValueEvent.h"

namespace engine {

// A value between minValue and maxValue shown by its fill and handle rectangles; pressing or
// dragging over it sets the value from the pointer.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  ENGINE_COMPONENT(Slider, Selectable)

 public:
  enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;
  UIValueEvent<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);  // the value is kept within the new range (without notifying)
  void SetMaxValue(float v);
  float value() const { return value_; }
  void SetValue(float v);  // clamped (and rounded for whole numbers); fires onValueChanged on change
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);

  void OnEnable() override;
  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }

 private:
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Slider::Direction, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3})
