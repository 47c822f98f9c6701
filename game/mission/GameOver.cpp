#include "game/mission/GameOver.h"

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"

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

void GameOver::Update() {
  if (!canRestart) return;
  bool tapped = engine::Input::anyKeyDown();
  for (int i = 0; i < engine::Input::touchCount() && !tapped; ++i)
    tapped = engine::Input::GetTouch(i).phase == engine::TouchPhase::Began;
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
