#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/items/PowerupType.h"

namespace Korvane {

// One running power-up on the HUD: a bar that drains to red over the power-up's duration, then
// frees its kind again and goes.
class Powerups_HUD : public engine::Behaviour {
  ENGINE_COMPONENT(Powerups_HUD, engine::Behaviour)

 public:
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kEndPause = 0.1f;

  PowerupType _PowerupType = PowerupType::Healthkit;
  engine::Ref<engine::Slider> durationSlider;
  engine::Ref<engine::Image> Icon;
  float duration = 0.0f;
  engine::Ref<engine::Image> FillImage;
  engine::Ref<engine::CanvasGroup> _CanvasGroup;

  void Initialize(float duration, const std::shared_ptr<engine::Sprite>& icon, PowerupType type);
  engine::Routine LerpAlpha(float target);
  engine::Routine LerpSlider();
  void DisableActiveStatus();
};

}  // namespace Korvane
