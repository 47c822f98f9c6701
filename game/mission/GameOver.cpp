#include "game/mission/GameOver.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

ENGINE_REGISTER_NS(Korvane, GameOver) {
  using G = Korvane::GameOver;
  t.Field("RestartTextDelay", &G::RestartTextDelay)
      .Field("GameOverUI", &G::GameOverUI)
      .Field("RestartText", &G::RestartText)
      .Field("canRestart", &G::canRestart)
      .Field("isGameOver", &G::isGameOver)
      .Method("EnableGameOver", &G::EnableGameOver)
      .Method("EnableRestartText", &G::EnableRestartText)
      .Method("RestartThisScene", &G::RestartThisScene);
}

namespace Korvane {

engine::Ref<GameOver> GameOver::Instance;

void GameOver::Awake() {
  Instance = this;
  RestartText = engine::ObjectOps::Find("RestartText");
}

void GameOver::EnableGameOver() {
  isGameOver = true;
  if (GameOverUI) GameOverUI->SetActive(true);
  StartCoroutine(FadeIn());
  StartCoroutine(RestartDelay());
}

// The level-failed events stop time; the overlay still has to fade in and unlock, so both count
// real time.
engine::Routine GameOver::FadeIn() {
  engine::CanvasGroup* group = GameOverUI ? GameOverUI->GetComponent<engine::CanvasGroup>() : nullptr;
  float t = 0.0f;
  while (t < 1.0f) {
    if (group && GameOverUI) group->SetAlpha(engine::Mathf::Lerp(group->alpha(), 1.0f, t));
    t += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
}

engine::Routine GameOver::RestartDelay() {
  co_await engine::WaitForSecondsRealtime(RestartTextDelay);
  EnableRestartText();
}

void GameOver::EnableRestartText() { canRestart = true; }

namespace {
// Whether the UI gave this frame's press of the pointer (-1 the mouse, else a finger) to a button
// or another handler.
bool PressTakenByUi(int pointerId) {
  const engine::EventSystem* events = engine::EventSystem::current();
  const engine::PointerEventData* data = events ? events->GetPointerData(pointerId) : nullptr;
  return data && data->pointerPress;
}
}  // namespace

void GameOver::Update() {
  if (!canRestart) return;
  // A press on a button of a panel over the overlay (the failed panel's RESTART and MENU) is
  // that button's, not a tap to restart.
  bool tapped = false, takenByUi = false;
  for (const engine::Touch& touch : engine::Input::touches()) {
    if (touch.phase != engine::TouchPhase::Began) continue;
    (PressTakenByUi(touch.fingerId) ? takenByUi : tapped) = true;
  }
  const bool clickTaken = engine::Input::GetMouseButtonDown(0) && (takenByUi || PressTakenByUi(-1));
  if (engine::Input::anyKeyDown() && !clickTaken) tapped = true;
  if (tapped) RestartThisScene();
}

void GameOver::RestartThisScene() {
  engine::Scene& scene = engine::SceneManager::GetActiveScene();
  if (scene.buildIndex >= 0) {
    engine::SceneManager::LoadScene(scene.buildIndex);
  } else {
    engine::Log::Warning("GameOver: scene \"" + scene.name + "\" is not in the build list; reloading it by path");
    engine::SceneManager::LoadScene(scene.path.empty() ? scene.name : scene.path);
  }
}

}  // namespace Korvane
