/*
 * Animates two fill images from the player's hit points with coroutines. Initialize empties both
 * fills and lets the health fill grow, after which the damage fill jumps to meet it. LerpSliders
 * then handles each change: the health fill moves first and the damage fill catches up with it.
 * DisableUI ends the display by fading the canvas groups and opening the game-over overlay.
 */
#include "game/fps/gc_PlayerHealthManager.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "game/mission/GameOver.h"

ENGINE_REGISTER_NS(Korvane, gc_PlayerHealthManager) {
  using M = Korvane::gc_PlayerHealthManager;
  t.Field("currentHealth", &M::currentHealth)
      .Field("maximumHealth", &M::maximumHealth)
      .Field("damageLerpDuration", &M::damageLerpDuration)
      .Field("HealthSlider", &M::HealthSlider)
      .Field("DamageSlider", &M::DamageSlider)
      .Method("LerpSliders", &M::LerpSliders)
      .Method("DisableUI", &M::DisableUI);
}

namespace Korvane {
engine::Ref<gc_PlayerHealthManager> gc_PlayerHealthManager::Instance;

void gc_PlayerHealthManager::Awake() { Instance = this; }

float gc_PlayerHealthManager::Fraction(int current, int maximum) {
  if (maximum == 0) return 0.0f;
  // The casts matter: 50 of 200 gives 0.25, where integer division would give 0.
  return static_cast<float>(current) / static_cast<float>(maximum);
}

float gc_PlayerHealthManager::HealthFill() const { return HealthSlider ? HealthSlider->fillAmount() : 0.0f; }
float gc_PlayerHealthManager::DamageFill() const { return DamageSlider ? DamageSlider->fillAmount() : 0.0f; }
void gc_PlayerHealthManager::SetHealthFill(float f) {
  if (HealthSlider) HealthSlider->SetFillAmount(f);
}
void gc_PlayerHealthManager::SetDamageFill(float f) {
  if (DamageSlider) DamageSlider->SetFillAmount(f);
}

void gc_PlayerHealthManager::Initialize(int maximum, int current) {
  maximumHealth = maximum;
  currentHealth = current;
  SetHealthFill(0.0f);
  SetDamageFill(0.0f);
  StartCoroutine(LerpHealthSlider(true));
}

engine::Routine gc_PlayerHealthManager::LerpHealthSlider(bool initial) {
  if (initial) co_await engine::WaitForSeconds(0.5f);
  for (float t = 0.0f; t < 3.0f; t += engine::Time::deltaTime()) {
    // Each frame starts from the present fill, not from a fixed start, so at t = 1.5 half of the
    // remaining gap closes in that one frame. The fraction is worked out anew each time, so a
    // change of health during the growth is followed.
    SetHealthFill(engine::Mathf::Lerp(HealthFill(), Fraction(currentHealth, maximumHealth), t / 3.0f));
    co_await engine::NextFrame{};
  }
  SetDamageFill(HealthFill());
}

void gc_PlayerHealthManager::LerpSliders(int current) {
  currentHealth = current;
  // The target is fixed here, so maximumHealth must already be set; while it is 0 the bar runs to
  // empty.
  StartCoroutine(LerpDamageSlider(Fraction(current, maximumHealth)));
}

engine::Routine gc_PlayerHealthManager::LerpDamageSlider(float target) {
  // With the default of 0.2 the health fill moves for 0.1 seconds and the damage fill then trails
  // for 0.2.
  const float d = damageLerpDuration;
  for (float t = 0.0f; t < d * 0.5f; t += engine::Time::deltaTime()) {
    SetHealthFill(engine::Mathf::Lerp(HealthFill(), target, t / (d * 0.5f)));
    co_await engine::NextFrame{};
  }
  for (float t = 0.0f; t < d; t += engine::Time::deltaTime()) {
    SetDamageFill(engine::Mathf::Lerp(DamageFill(), HealthFill(), t / d));
    co_await engine::NextFrame{};
  }
}

void gc_PlayerHealthManager::DisableUI() {
  // Later damage on a dead player runs the death again; the overlay opens once.
  if (uiDisabled_) return;
  uiDisabled_ = true;
  std::vector<engine::Ref<engine::CanvasGroup>> groups;
  for (const char* name : {"HUD", "Crosshair", "ScreenVignett", "Mobile Controls Rig"}) {
    engine::GameObject* go = engine::ObjectOps::Find(name);
    if (auto* group = go ? go->GetComponent<engine::CanvasGroup>() : nullptr) groups.emplace_back(group);
  }
  // The list is moved into a by-value parameter, so the coroutine owns it after this method has
  // returned; a reference to the local would dangle.
  StartCoroutine(HideUI(std::move(groups)));
  if (GameOver::Instance) GameOver::Instance->EnableGameOver();
}

engine::Routine gc_PlayerHealthManager::HideUI(std::vector<engine::Ref<engine::CanvasGroup>> groups) {
  float t = 0.0f;
  while (t < 1.0f) {
    for (engine::Ref<engine::CanvasGroup>& group : groups) {
      if (group) group->SetAlpha(engine::Mathf::Lerp(group->alpha(), 0.0f, t));
      t += engine::Time::deltaTime();
      co_await engine::NextFrame{};
    }
    // With no groups the inner loop neither advances t nor waits for a frame, so without this
    // break the outer loop would never end.
    if (groups.empty()) break;
  }
}

}  // namespace Korvane
