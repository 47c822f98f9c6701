/*
 * Keeps a slider in step with the health of whichever owner stands above it in the hierarchy.
 * Start finds the owner, hands it a pointer back to this bar and sets the slider's range; from
 * then on a hit reaches the bar through StartLerp, which starts Glide. Glide asks OwnerHealth
 * again each frame, so the owner's own number stays the one source, and destroys the bar's object
 * at the end if the owner is dead or gone.
 */
#include "game/items/Healthbar.h"

#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/items/DestructibleProps.h"

ENGINE_REGISTER_NS(Korvane, Healthbar) {
  using H = Korvane::Healthbar;
  t.Field("lerpDuration", &H::lerpDuration)
      .Field("healthSlider", &H::healthSlider)
      .Field("_th_health", &H::_th_health)
      .Field("_dp_health", &H::_dp_health)
      .Field("_sAI_health", &H::_sAI_health)
      .Field("mainCamera", &H::mainCamera)
      .Method("StartLerp", &H::StartLerp);
}

namespace Korvane {

void Healthbar::Start() {
  // Each owner kind in turn; a later match overrides an earlier one.
  if (Turret* turret = GetComponentInParent<Turret>(true)) {
    _th_health = turret;
    turret->_turretHealth.healthBar = this;
    Bind(turret->_turretHealth.Health);
  }
  if (DestructibleProps* prop = GetComponentInParent<DestructibleProps>(true)) {
    _dp_health = prop;
    prop->healthBar = this;
    Bind(prop->Health);
  }
  if (ShooterAIStateManager* shooter = GetComponentInParent<ShooterAIStateManager>(true)) {
    _sAI_health = shooter;
    shooter->Health.healthBar = this;
    Bind(shooter->Health.Health);
  }
}

// Health at this moment becomes the slider's maximum: an owner starting at 80 gets a bar that is
// full at 80.
void Healthbar::Bind(int health) {
  healthSlider = GetComponentInChildren<engine::Slider>(true);
  mainCamera = engine::ObjectOps::FindWithTag("MainCamera");
  if (!healthSlider) return;
  healthSlider->SetMaxValue(static_cast<float>(health));
  healthSlider->SetValueWithoutNotify(static_cast<float>(health));
}

void Healthbar::Update() {
  if (mainCamera) transform()->LookAt(mainCamera->transform());
}

bool Healthbar::OwnerHealth(int& health) const {
  // The same order as the glide routines are chosen in: turret, prop, shooter enemy.
  if (_th_health) {
    health = _th_health->_turretHealth.Health;
    return true;
  }
  if (_dp_health) {
    health = _dp_health->Health;
    return true;
  }
  if (_sAI_health) {
    health = _sAI_health->Health.Health;
    return true;
  }
  return false;
}

// The number read here is thrown away; only whether an owner answered counts, since Glide reads
// the health afresh.
void Healthbar::StartLerp() {
  int health = 0;
  if (!gameObject()->activeInHierarchy() || !OwnerHealth(health)) return;
  StartCoroutine(Glide());
}

engine::Routine Healthbar::Glide() {
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
  int health = 0;
  for (float et = 0.0f; et < lerpDuration; et += engine::Time::deltaTime()) {
    if (!OwnerHealth(health)) break;
    // Each step starts from the slider's present value, not from its value at the hit. With a
    // duration of 0.2 and frames of 0.05, a drop from 100 to 60 shows 100, then 90 (a quarter of
    // 40 gone), then 75 (half of the remaining 30 gone).
    if (healthSlider)
      healthSlider->SetValueWithoutNotify(
          engine::Mathf::Lerp(healthSlider->value(), static_cast<float>(health), et / lerpDuration));
    co_await engine::NextFrame{};
  }
  // An owner already gone has nothing left to show.
  if (!OwnerHealth(health) || health <= 0) engine::Destroy(gameObject());
}

}  // namespace Korvane
