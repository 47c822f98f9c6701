/*
 * Fades a black screen in and out and changes scenes behind it, with one shared fader reached
 * through Instance. Awake claims Instance and Ensure creates the fader on demand. Both fades run
 * as coroutines that move one step a frame and switch UI input off until they finish. They share a
 * running count, which tells a scene change whether someone else is already clearing the screen.
 */
#include "game/tpkit/MainMenuFader.h"

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/tpkit/KitResources.h"

ENGINE_REGISTER_NS(Korvane, MainMenuFader) {
  using F = Korvane::MainMenuFader;
  t.Field("BlackFader", &F::BlackFader).Field("eventSystem", &F::eventSystem);
}

namespace Korvane {

engine::Ref<MainMenuFader> MainMenuFader::Instance;

void MainMenuFader::Awake() {
  // A second copy marks itself before it goes, so its OnDestroy leaves the first fader's Instance
  // alone.
  if (Instance && Instance.Get() != this) {
    duplicate_ = true;
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void MainMenuFader::OnDestroy() {
  if (!duplicate_ && Instance.Get() == this) Instance = nullptr;
}

MainMenuFader* MainMenuFader::Ensure() {
  if (!Instance) KitResources::Instantiate("Fader");
  return Instance.Get();
}

void MainMenuFader::StartFade(float target, float duration) { StartCoroutine(Fade(target, duration)); }

void MainMenuFader::StartFadeToScene(float duration, const std::string& scene) {
  StartCoroutine(FadeToScene(duration, scene));
}

void MainMenuFader::SetEventSystemEnabled(bool on) {
  // The lookup happens at switch-off because the fader outlives scenes and a kept reference may
  // belong to one that is gone. Switching on reuses the one found here.
  if (!on) eventSystem = engine::FindObjectOfType<engine::EventSystem>();
  if (eventSystem) eventSystem->SetEnabled(on);
}

void MainMenuFader::SetAlpha(float a) {
  if (BlackFader) BlackFader->SetAlpha(a);
}

float MainMenuFader::Alpha() const { return BlackFader ? BlackFader->alpha() : 0.0f; }

void MainMenuFader::ShowBlack(bool on) {
  if (BlackFader) BlackFader->gameObject()->SetActive(on);
}

engine::Routine MainMenuFader::Fade(float target, float duration) {
  const FadeCount running(fadesRunning_);
  SetEventSystemEnabled(false);
  ShowBlack(true);
  for (float t = 0.0f; t < duration;) {
    // The start value is read again each step, so the curve is not linear: from 1 to 0 with t /
    // duration at 0, 0.25 and 0.5, alpha goes 1, 0.75, 0.375.
    SetAlpha(engine::Mathf::Lerp(Alpha(), target, t / duration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  SetAlpha(target);
  if (target == 0.0f) ShowBlack(false);
  SetEventSystemEnabled(true);
}

engine::Routine MainMenuFader::FadeToScene(float duration, std::string scene) {
  SetEventSystemEnabled(false);
  ShowBlack(true);
  for (float t = 0.0f; t < duration;) {
    SetAlpha(engine::Mathf::Lerp(0.0f, 1.0f, t / duration));
    t += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  SetAlpha(1.0f);
  SetEventSystemEnabled(true);
  // A black screen over a scene that never comes would leave the player stuck.
  if (engine::BuildList::IndexOfName(scene) < 0) {
    engine::Log::Warning("MainMenuFader: no scene named \"" + scene + "\" in the build list; staying here");
    StartCoroutine(Fade(0.0f, duration));
    co_return;
  }
  engine::SceneManager::LoadScene(scene);
  co_await engine::NextFrame{};  // the scene loads at the end of the frame; its Starts run first
  // A nonzero count means a Fade is already running, and a second one would fight it over the
  // alpha.
  if (*fadesRunning_ == 0) StartCoroutine(Fade(0.0f, duration));
}

}  // namespace Korvane
