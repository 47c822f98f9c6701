/*
 * Holds the per-state colours and the common pointer and selection behaviour that Slider and
 * Toggle build on. A derived class that overrides Awake, OnDisable or a pointer handler has to
 * call the Selectable version as well, because the default target graphic, the reset of the flags
 * and the taking of the selection live there.
 */
#pragma once
#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One tint for each state and a multiplier they share. With the defaults, Pressed and Disabled use
// the same grey of about 0.78 and differ only in alpha, 1 against about 0.5.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.78431374f, 0.78431374f, 0.78431374f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.78431374f, 0.78431374f, 0.78431374f, 0.5019608f};
  float colorMultiplier = 1.0f;
  static void Reflect(RecordBuilder<ColorBlock>& b) {
    b.Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
  }
};

// Base of the widgets a pointer works: it takes the selection when pressed and tints its target
// graphic by state. It is interactable only while `interactable` is set and every fade group
// above it allows interaction.
class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  ENGINE_COMPONENT(Selectable, Behaviour)

 public:
  enum class Transition { None = 0, ColorTint = 1 };
  // Not stored: currentState() works it out from the flags on each call.
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Left empty, it is filled by Awake from the same object; if that finds no graphic, tinting is
  // skipped.
  Ref<Graphic> targetGraphic;

  bool IsInteractable() const;
  void Select();
  State currentState() const;
  bool isPointerInside() const { return pointerInside_; }
  bool isPointerDown() const { return pointerDown_; }

  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;  // the tint follows the state
  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void ApplyTint();

 private:
  // These are kept up to date even while the widget is not interactable; currentState() decides
  // which of them shows.
  bool pointerInside_ = false, pointerDown_ = false, hasSelection_ = false;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Selectable::Transition, {"None", 0}, {"ColorTint", 1})
