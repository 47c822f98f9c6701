#pragma once
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"

namespace Korvane {

struct KorvaneFPSInputs;
class KorvaneFPSController;

// A touch button of the HUD that writes one bool of the player's input record: "hold" kinds while
// pressed, "toggle" kinds flip on each press. Bright while its bool is on, dimmed while off.
class ButtonInput : public engine::Behaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
  ENGINE_COMPONENT(ButtonInput, engine::Behaviour)

 public:
  enum class ButtonType {
    Run = 0, Crouch = 1, Jump = 2, Shoot = 3, Reload = 4, Ironsight = 5, Inventory = 6,
    PreviousWeapon = 7, NextWeapon = 8, ZoomIn = 9, ZoomOut = 10, ThrowGrenade = 11
  };

  ButtonType _ButtonType = ButtonType::Run;
  engine::Ref<engine::Image> buttonImage;
  // The player whose input record this button writes (its `Inputs`), taken on start.
  engine::Ref<KorvaneFPSController> _player;

  void Start() override;
  void Update() override;
  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

  static bool IsToggle(ButtonType type);
  KorvaneFPSInputs* _Inputs() const;
  bool* Target() const;  // the bool this button writes, or null without a player

 private:
  void Show();
};

}  // namespace Korvane

ENGINE_ENUM_NAMES(Korvane::ButtonInput::ButtonType, {"Run", 0}, {"Crouch", 1}, {"Jump", 2}, {"Shoot", 3},
                  {"Reload", 4}, {"Ironsight", 5}, {"Inventory", 6}, {"PreviousWeapon", 7}, {"NextWeapon", 8},
                  {"ZoomIn", 9}, {"ZoomOut", 10}, {"ThrowGrenade", 11})
