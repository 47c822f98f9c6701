/*
 * Answers request events from the hub by changing the time scale and two static flags, then
 * raising the matching game event for everyone else. State is updated before the event goes out,
 * so a subscriber that asks IsGamePaused or IsGameFinished already sees the new answer. Replay and
 * home share one loading routine.
 */
#include "game/core/GameManager.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Events.h"

ENGINE_REGISTER_NS(Brannoc, GameManager) {}

namespace Brannoc {

using Quillet::Core::Callback;
using Quillet::Core::Events;

void GameManager::Awake() {
  // The flags are static and outlast the scene, so each new manager must clear them.
  isGamePaused_ = false;
  isGameFinished_ = false;
  Events::GamePauseRequested += Callback<>(this, &GameManager::OnGamePauseRequested);
  Events::GameResumeRequested += Callback<>(this, &GameManager::OnGameResumeRequested);
  Events::GameReplayRequested += Callback<>(this, &GameManager::OnGameReplayRequested);
  Events::GameLoadHomeSceneRequested += Callback<>(this, &GameManager::OnGameLoadHomeSceneRequested);
  Events::PlayerDied += Callback<>(this, &GameManager::OnPlayerDied);
}

void GameManager::OnDestroy() {
  Events::GamePauseRequested -= Callback<>(this, &GameManager::OnGamePauseRequested);
  Events::GameResumeRequested -= Callback<>(this, &GameManager::OnGameResumeRequested);
  Events::GameReplayRequested -= Callback<>(this, &GameManager::OnGameReplayRequested);
  Events::GameLoadHomeSceneRequested -= Callback<>(this, &GameManager::OnGameLoadHomeSceneRequested);
  Events::PlayerDied -= Callback<>(this, &GameManager::OnPlayerDied);
}

void GameManager::OnGamePauseRequested() {
  // A repeated pause, or one after the player's death, raises no second event.
  if (isGamePaused_ || isGameFinished_) return;
  engine::Time::SetTimeScale(0.0f);
  isGamePaused_ = true;
  Events::GamePaused.Call();
}

void GameManager::OnGameResumeRequested() {
  if (!isGamePaused_) return;
  engine::Time::SetTimeScale(1.0f);
  isGamePaused_ = false;
  Events::GameResumed.Call();
}

void GameManager::OnGameReplayRequested() {
  // A pause leaves the scale at 0; it is global, so it is restored before the scene changes.
  engine::Time::SetTimeScale(1.0f);
  Events::GameReplay.Call();
  StartCoroutine(LoadScene(engine::SceneManager::GetActiveScene().buildIndex));
}

void GameManager::OnGameLoadHomeSceneRequested() {
  engine::Time::SetTimeScale(1.0f);
  Events::GameLoadHomeScene.Call();
  StartCoroutine(LoadScene(0));
}

void GameManager::OnPlayerDied() {
  if (isGameFinished_) return;
  isGameFinished_ = true;
  Events::GameFinished.Call();
}

engine::Routine GameManager::LoadScene(int buildIndex) {
  Events::SceneUnload.Call();
  co_await engine::WaitForSeconds(0.1f);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(buildIndex);
  // A load that could not start ends the routine, though SceneUnload has already been raised.
  if (!load) co_return;
  load->allowSceneActivation = false;
  while (!load->isDone()) {
    // Activation is held back until progress reaches 0.9; the loop then polls once a frame until
    // the load is done.
    if (load->progress() >= 0.9f) load->allowSceneActivation = true;
    co_await engine::NextFrame{};
  }
}

}  // namespace Brannoc
