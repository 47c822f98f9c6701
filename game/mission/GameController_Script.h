#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "game/core/CustomEvents.h"
#include "game/fps/KorvaneFPSController.h"

class UIControllerScript;

// The level run: turns the menu's environment and level into the switched-on groups and
// enemies, counts registrations and kills, decides won and failed, and serves the HUD buttons.
class GameController_Script : public engine::Behaviour {
  ENGINE_COMPONENT(GameController_Script, engine::Behaviour)

 public:
  bool Area51 = false;
  bool Streets = false;
  bool SoldierGame = false;
  bool Testing = false;
  int TestEnviroment = 0;
  int TestLevel = 0;
  std::vector<engine::Ref<engine::GameObject>> AvailableGuns;
  engine::Ref<UIControllerScript> UIC;
  engine::Ref<Korvane::KorvaneFPSController> M_Player;
  engine::Ref<engine::Transform> Player;
  engine::Ref<engine::Transform> MiniMapCamera;
  std::vector<engine::Ref<engine::GameObject>> GameEnviroments;
  std::vector<engine::Ref<engine::GameObject>> ZombiesAvailable;
  std::vector<engine::Ref<engine::GameObject>> SoldierAvailable;
  std::vector<engine::Ref<engine::GameObject>> EnemiesSelected;
  int TotalEnemies = 0;
  int EnemiesKilled = 0;
  CustomEvents OnCutSceneStartEvents;
  CustomEvents OnCutSceneEndEvents;
  CustomEvents OnHeadShotEvents;
  CustomEvents OnGamePauseEvents;
  CustomEvents OnGameResumeEvents;
  CustomEvents OnLevelFailEvents;
  CustomEvents OnLevelFailDelayedEvents;
  CustomEvents OnLevelCompleteEvents;
  CustomEvents OnLevelCompleteDelayedEvents;

  static int HeadShotCount;

  void Awake() override;

  void SetZombieZount();
  void OnZombieDeath();
  void LevelComplete();
  void LevelCompleteDelayedEvents();
  void OnPlayerDeath();
  void OnLevelFail();
  void OnLevelFailDelayed();
  void OnHeadShot();
  void OnCutSceneStart();
  void OnCutScenesFinish();
  void OnClickPause();
  void OnClickResume();
  void OnClickRestart();
  void OnClickNext();
  void OnClickMenu();

  // Read by replays' state hash: the complete panel has come up; the player has died.
  bool levelCompleted() const { return levelCompleted_; }
  bool levelFailed() const { return levelFailScheduled_; }

 private:
  void MarkOwnedWeapons();
  // Switches on environment `env` and its level group `group`; a missing one is logged and skipped.
  void SwitchOnLevel(int env, int group);
  void ActivateRandomEnemies(const std::vector<engine::Ref<engine::GameObject>>& candidates, int m, bool logNames);
  void LoadLevelScene();

  // One level complete per run, however many deaths arrive after the last one.
  bool levelCompleteScheduled_ = false;
  bool levelCompleted_ = false;
  bool levelFailScheduled_ = false;
};
