/*
 * Runs the timer bar of one active power-up. Initialize stores the values and looks up the parts
 * first, then starts two coroutines that run side by side: LerpAlpha fades the entry in while
 * LerpSlider empties the bar. When the time is up, LerpSlider tells PowerupsManager to end the
 * type's active status and schedules the object's destruction. A missing UI part only skips its
 * own step; the timer still runs.
 */
#include "game/items/Powerups_HUD.h"

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/items/PowerupsManager.h"

ENGINE_REGISTER_NS(Korvane, Powerups_HUD) {
  using H = Korvane::Powerups_HUD;
  t.Field("_PowerupType", &H::_PowerupType)
      .Field("durationSlider", &H::durationSlider)
      .Field("Icon", &H::Icon)
      .Field("duration", &H::duration)
      .Field("FillImage", &H::FillImage)
      .Field("_CanvasGroup", &H::_CanvasGroup)
      .Method("DisableActiveStatus", &H::DisableActiveStatus);
}

namespace Korvane {

void Powerups_HUD::Initialize(float seconds, const std::shared_ptr<engine::Sprite>& icon, PowerupType type) {
  _PowerupType = type;
  duration = seconds;
  if (Icon) Icon->sprite = icon;
  _CanvasGroup = GetComponent<engine::CanvasGroup>();
  engine::Transform* root = durationSlider ? durationSlider->transform() : transform();
  // The path is relative to the slider, or to this object when no slider is set.
  engine::Transform* fill = root->Find("Fill Area/Fill");
  FillImage = fill ? fill->GetComponent<engine::Image>() : nullptr;
  StartCoroutine(LerpAlpha(1.0f));
  StartCoroutine(LerpSlider());
}

engine::Routine Powerups_HUD::LerpAlpha(float target) {
  const float start = _CanvasGroup ? _CanvasGroup->alpha() : target;
  for (float t = 0.0f; t < kFadeSeconds; t += engine::Time::deltaTime()) {
    // The factor 2 is 1 / kFadeSeconds: at t = 0.25 the blend is 0.5. Change both together.
    if (_CanvasGroup) _CanvasGroup->SetAlpha(engine::Mathf::Lerp(start, target, 2.0f * t));
    co_await engine::NextFrame{};
  }
}

engine::Routine Powerups_HUD::LerpSlider() {
  const float startValue = durationSlider ? durationSlider->value() : 1.0f;
  const engine::Color startColor = FillImage ? FillImage->color : engine::Color::white();
  for (float t = 0.0f; t < duration; t += engine::Time::deltaTime()) {
    // The loop test keeps u below 1, and a duration of 0 skips the body, so nothing divides by
    // zero.
    const float u = t / duration;
    if (durationSlider) durationSlider->SetValue(engine::Mathf::Lerp(startValue, 0.0f, u));
    if (FillImage) FillImage->color = engine::Color::Lerp(startColor, engine::Color::red(), u);
    co_await engine::NextFrame{};
  }
  co_await engine::WaitForSeconds(kEndPause);
  StartCoroutine(LerpAlpha(0.0f));
  DisableActiveStatus();
  engine::Destroy(gameObject(), kEndPause);
}

void Powerups_HUD::DisableActiveStatus() {
  if (PowerupsManager* manager = PowerupsManager::Instance.Get()) manager->DisableActiveStatus(_PowerupType);
}

}  // namespace Korvane
