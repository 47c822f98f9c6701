#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Korvane {

// The HUD's health bar: a health fill that follows the hit points and a damage fill that trails it.
class gc_PlayerHealthManager : public engine::Behaviour {
  ENGINE_COMPONENT(gc_PlayerHealthManager, engine::Behaviour)

 public:
  static engine::Ref<gc_PlayerHealthManager> Instance;

  int currentHealth = 0;
  int maximumHealth = 0;
  float damageLerpDuration = 0.2f;
  engine::Ref<engine::Image> HealthSlider;
  engine::Ref<engine::Image> DamageSlider;

  void Awake() override;

  void Initialize(int maximum, int current);
  void LerpSliders(int current);
  // Fades the HUD out and opens the game-over overlay; a second call does nothing.
  void DisableUI();

  engine::Routine LerpHealthSlider(bool initial);
  engine::Routine LerpDamageSlider(float target);

  // current / maximum in floating point; an empty bar when there is no maximum.
  static float Fraction(int current, int maximum);

 private:
  engine::Routine HideUI(std::vector<engine::Ref<engine::CanvasGroup>> groups);
  float HealthFill() const;
  float DamageFill() const;
  void SetHealthFill(float f);
  void SetDamageFill(float f);

  bool uiDisabled_ = false;
};

}  // namespace Korvane
