#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIValueEvent.h"

namespace engine {

// A view onto a larger content rectangle that the pointer drags (and the wheel scrolls).
// Clamped keeps the content covering the view; Elastic lets it go past while dragged and
// springs back after; inertia keeps a flicked content gliding. Normalised positions run 0..1:
// x from the left end, y from the bottom.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  ENGINE_COMPONENT(ScrollRect, Behaviour)

 public:
  enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // empty: this object's own rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity left after one second
  float scrollSensitivity = 1.0f;
  UIValueEvent<Vector2> onValueChanged;

  Vector2 velocity;
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v);
  void SetVerticalNormalizedPosition(float v);
  void StopMovement() { velocity = Vector2(); }
  bool dragging() const { return dragging_; }

  void LateUpdate() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* View() const;
  bool Bounds2(Vector2& contentMin, Vector2& contentMax, Vector2& viewMin, Vector2& viewMax) const;
  Vector2 OffsetFor(Vector2 delta) const;  // what moves content (shifted by delta) back inside
  void SetContentPosition(Vector2 p);
  void NotifyIfMoved();
  bool dragging_ = false;
  Vector2 pointerStart_, contentStart_, lastPosition_, lastNormalized_{-1, -1};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2})
