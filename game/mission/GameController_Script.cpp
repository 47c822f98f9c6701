/*
 * Runs a level from set-up to exit. Awake reads the level and environment held in the statics of
 * MainMenuControllerSc and switches on scenery and enemies; after that, reports drive it.
 * OnZombieDeath leads to LevelComplete and OnPlayerDeath to OnLevelFail, both through delayed
 * calls that finish by stopping time. The restart, next and menu buttons set time running again
 * before they load, and the statics carry the chosen level into the next scene's Awake.
 */
#include "game/mission/GameController_Script.h"

#include <algorithm>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "game/core/SaturatingInt.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/mission/GameEnviromentScript.h"
#include "game/mission/RandomTools.h"
#include "game/mission/UIControllerScript.h"

using engine::Log;

// Static, so it outlives the controller of one scene; Awake sets it to 0 for each level.
int GameController_Script::HeadShotCount = 0;

ENGINE_REGISTER(GameController_Script) {
  using G = GameController_Script;
  t.Field("Area51", &G::Area51)
      .Field("Streets", &G::Streets)
      .Field("SoldierGame", &G::SoldierGame)
      .Field("Testing", &G::Testing)
      .Field("TestEnviroment", &G::TestEnviroment)
      .Field("TestLevel", &G::TestLevel)
      .Field("AvailableGuns", &G::AvailableGuns)
      .Field("UIC", &G::UIC)
      .Field("M_Player", &G::M_Player)
      .Field("Player", &G::Player)
      .Field("MiniMapCamera", &G::MiniMapCamera)
      .Field("GameEnviroments", &G::GameEnviroments)
      .Field("ZombiesAvailable", &G::ZombiesAvailable)
      .Field("SoldierAvailable", &G::SoldierAvailable)
      .Field("EnemiesSelected", &G::EnemiesSelected)
      .Field("TotalEnemies", &G::TotalEnemies)
      .Field("EnemiesKilled", &G::EnemiesKilled)
      .Field("OnCutSceneStartEvents", &G::OnCutSceneStartEvents)
      .Field("OnCutSceneEndEvents", &G::OnCutSceneEndEvents)
      .Field("OnHeadShotEvents", &G::OnHeadShotEvents)
      .Field("OnGamePauseEvents", &G::OnGamePauseEvents)
      .Field("OnGameResumeEvents", &G::OnGameResumeEvents)
      .Field("OnLevelFailEvents", &G::OnLevelFailEvents)
      .Field("OnLevelFailDelayedEvents", &G::OnLevelFailDelayedEvents)
      .Field("OnLevelCompleteEvents", &G::OnLevelCompleteEvents)
      .Field("OnLevelCompleteDelayedEvents", &G::OnLevelCompleteDelayedEvents)
      .Method("SetZombieZount", &G::SetZombieZount)
      .Method("OnZombieDeath", &G::OnZombieDeath)
      .Method("LevelComplete", &G::LevelComplete)
      .Method("LevelCompleteDelayedEvents", &G::LevelCompleteDelayedEvents)
      .Method("OnPlayerDeath", &G::OnPlayerDeath)
      .Method("OnLevelFail", &G::OnLevelFail)
      .Method("OnLevelFailDelayed", &G::OnLevelFailDelayed)
      .Method("OnHeadShot", &G::OnHeadShot)
      .Method("OnCutSceneStart", &G::OnCutSceneStart)
      .Method("OnCutScenesFinish", &G::OnCutScenesFinish)
      .Method("OnClickPause", &G::OnClickPause)
      .Method("OnClickResume", &G::OnClickResume)
      .Method("OnClickRestart", &G::OnClickRestart)
      .Method("OnClickNext", &G::OnClickNext)
      .Method("OnClickMenu", &G::OnClickMenu);
}

namespace {
// Lets callers pass a label that is not set in the scene; nothing is written then.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->text = value;
}
}  // namespace

void GameController_Script::Awake() {
  HeadShotCount = 0;
  MarkOwnedWeapons();

  if (MainMenuControllerSc::SelectedLevel > 40) {
    // Past the last authored level: back to the first scene of the build.
    if (UIC && UIC->LoadingPanel) UIC->LoadingPanel->SetActive(true);
    engine::SceneManager::LoadScene(0);
  }
  // Pausing and both level endings leave the scale at 0, so a level sets it to normal speed
  // itself.
  engine::Time::SetTimeScale(1.0f);

  Log::Info("MainMenuControllerSc.GameEnviroment: " + std::to_string(MainMenuControllerSc::GameEnviroment));
  Log::Info("MainMenuControllerSc.SelectedLevel: " + std::to_string(MainMenuControllerSc::SelectedLevel));
  // Overwrites the shared statics, not local copies, so the test values also decide the progress
  // key in LevelComplete and stay in force after this scene.
  if (Testing) {
    MainMenuControllerSc::GameEnviroment = TestEnviroment;
    MainMenuControllerSc::SelectedLevel = TestLevel;
    Log::Info("MainMenuControllerSc.SelectedLevel" + std::to_string(MainMenuControllerSc::SelectedLevel));
  }

  const int L = MainMenuControllerSc::SelectedLevel;
  const int E = MainMenuControllerSc::GameEnviroment;
  if (SoldierGame) {
    Log::Info("1");
    // Levels below 5 give 4, levels 5 to 9 give themselves and higher ones give 10: level 2
    // becomes 4, 7 stays 7 and 12 becomes 10. No level group is switched on in this mode.
    int m = L;
    if (m < 5) m = 4;
    if (m > 9) m = 10;
    ActivateRandomEnemies(SoldierAvailable, m, false);
  } else if (Area51 && L > 4) {
    Log::Info("1");
    SwitchOnLevel(E, 5);  // the arena is always group 5
    // The base number follows the level up to 8: level 5 gives 5, level 11 gives 8.
    ActivateRandomEnemies(ZombiesAvailable, std::min(L, 8), false);
  } else if (Streets && !Area51) {  // with both flags the arena rules win, also at low levels
    Log::Info("2");
    SwitchOnLevel(0, 0);  // one street layout for every level
    // Capped at 15, with 2 added below 4: level 0 gives 2, level 3 gives 5, level 4 gives 4 and
    // level 20 gives 15.
    int m = std::min(L, 15);
    if (m < 4) m += 2;
    ActivateRandomEnemies(ZombiesAvailable, m, true);
  } else {
    Log::Info("3");
    // The level number itself picks the group here, and no random enemies are added. Area51 levels
    // 0 to 4 also come this way.
    SwitchOnLevel(E, L);
  }

  // Levels count from 0 inside and from 1 on screen, so SelectedLevel 0 reads "Level: 1".
  SetText(UIC ? UIC->LevelNumber : engine::Ref<engine::Text>(), "Level: " + std::to_string(L + 1));
  // Enemies switched on above register during this frame; show the total once they have.
  Invoke(&GameController_Script::SetZombieZount, 2.0f);
}

// The gun at index i belongs to the key "Weapon" plus i + 1, so the order of AvailableGuns must
// match the stored numbers. A missing key reads as 0 and makes the gun unavailable.
void GameController_Script::MarkOwnedWeapons() {
  auto apply = [](int value, bool& flag) {
    if (value == 1) flag = true;
    else if (value == 0) flag = false;  // any other value keeps the authored state
  };
  for (size_t i = 0; i < AvailableGuns.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    if (engine::GameObject* gun = AvailableGuns[i].Get()) {
      if (auto* shooter = gun->GetComponent<Korvane::WeaponShooter>()) {
        apply(engine::PlayerPrefs::GetInt("Weapon" + std::to_string(n), 0), shooter->isAvailable);
      } else if (auto* melee = gun->GetComponent<Korvane::WeaponMelee>()) {
        apply(engine::PlayerPrefs::GetInt("Weapon" + std::to_string(n), 0), melee->isAvailable);
      }
    }
    // Outside the gun test, so the button is set even if the fifth slot is empty; the list must
    // still have five entries for this to run.
    if (n == 5) {
      // The grenade button follows the key of the slot before (weapon 4), as the shop sells it.
      const int v = engine::PlayerPrefs::GetInt("Weapon" + std::to_string(i), 0);
      engine::GameObject* btn = UIC ? UIC->ThrowGrenadeBtn.Get() : nullptr;
      if (btn && v == 1) btn->SetActive(true);
      else if (btn && v == 0) btn->SetActive(false);
    }
  }
}

// Both indices are checked before use, and a bad one costs a warning rather than the rest of
// Awake. The environment is switched on before the group is looked up, so it shows even if the
// group does not exist.
void GameController_Script::SwitchOnLevel(int env, int group) {
  engine::GameObject* envObject =
      env >= 0 && env < static_cast<int>(GameEnviroments.size()) ? GameEnviroments[env].Get() : nullptr;
  if (!envObject) {
    Log::Warning("GameController_Script: no environment " + std::to_string(env) + " in GameEnviroments; " +
                 "level group " + std::to_string(group) + " is not switched on, the rest of the set-up goes on");
    return;
  }
  envObject->SetActive(true);
  auto* script = envObject->GetComponent<GameEnviromentScript>();
  engine::Transform* parent = script ? script->LevelsParent.Get() : nullptr;
  if (!parent || group < 0 || group >= static_cast<int>(parent->children().size())) {
    Log::Warning("GameController_Script: environment " + std::to_string(env) + " (" + envObject->name +
                 ") has no level group " + std::to_string(group) +
                 "; nothing is switched on for it, the rest of the set-up goes on");
    return;
  }
  parent->children()[group]->gameObject()->SetActive(true);
}

void GameController_Script::ActivateRandomEnemies(const std::vector<engine::Ref<engine::GameObject>>& candidates,
                                                  int m, bool logNames) {
  // The upper bound is one and a half times m with the fraction cut off: 10 gives 15, 5 gives 7.
  const int upper = static_cast<int>(static_cast<float>(m) * 1.5f);
  const int count = engine::Random::RangeInt(m, upper);
  Log::Info("EnemiesToActivate " + std::to_string(count));
  EnemiesSelected = RandomTools::PickRandom(candidates, count);
  for (const auto& enemy : EnemiesSelected) {
    if (!enemy) continue;
    if (logNames) Log::Info(enemy->name);
    enemy->SetActive(true);
  }
}

void GameController_Script::SetZombieZount() {
  if (UIC)
    SetText(UIC->ZombieCount, "Enemies: " + std::to_string(EnemiesKilled) + " / " + std::to_string(TotalEnemies));
}

void GameController_Script::OnZombieDeath() {
  EnemiesKilled += 1;
  SetZombieZount();
  // The delay leaves 2 s in which more deaths may be reported; levelCompleteScheduled_ keeps those
  // from scheduling a second completion. At least as many kills as enemies is enough, so a count
  // that overshoots still ends the level.
  if (EnemiesKilled >= TotalEnemies && !levelCompleteScheduled_ && !levelCompleted_) {
    levelCompleteScheduled_ = true;
    Invoke(&GameController_Script::LevelComplete, 2.0f);
  }
}

void GameController_Script::LevelComplete() {
  // Events can call this directly too, ahead of the scheduled call; whichever comes second stops
  // here, so progress is raised once per level run.
  if (levelCompleted_) return;
  levelCompleted_ = true;
  if (UIC) SetText(UIC->TotalKills, std::to_string(TotalEnemies));
  // One counter per environment, such as "Env2LevelCleared" for environment 2. It goes up by one
  // per completion, whatever the level number.
  const std::string key = "Env" + std::to_string(MainMenuControllerSc::GameEnviroment) + "LevelCleared";
  // Saved by the coin award of the level-complete panel, right after.
  engine::PlayerPrefs::SetInt(key, SaturatingAdd(engine::PlayerPrefs::GetInt(key, 0), 1));
  // The counter must be set before these events, because the panel they bring up does the saving.
  OnLevelCompleteEvents.Invoke();
  Invoke(&GameController_Script::LevelCompleteDelayedEvents, 1.0f);
}

void GameController_Script::LevelCompleteDelayedEvents() {
  OnLevelCompleteDelayedEvents.Invoke();
  engine::Time::SetTimeScale(0.0f);
}

void GameController_Script::OnPlayerDeath() {
  // A dead player keeps taking hits and may report each one; the level fails once.
  if (levelFailScheduled_) return;
  levelFailScheduled_ = true;
  // Counted from the first report, the fail events come after 1.5 s and the delayed ones after 2.5
  // s, when time is stopped.
  Invoke(&GameController_Script::OnLevelFail, 1.5f);
}

void GameController_Script::OnLevelFail() {
  OnLevelFailEvents.Invoke();
  Invoke(&GameController_Script::OnLevelFailDelayed, 1.0f);
}

void GameController_Script::OnLevelFailDelayed() {
  OnLevelFailDelayedEvents.Invoke();
  engine::Time::SetTimeScale(0.0f);
}

void GameController_Script::OnHeadShot() {
  Log::Info("OnHeadShot");
  // Counted before the label is written, so the shown total includes this shot.
  HeadShotCount += 1;
  if (UIC) {
    UIC->ShowHeadShot();
    SetText(UIC->TotalHeadShots, std::to_string(HeadShotCount));
  }
  OnHeadShotEvents.Invoke();
}

void GameController_Script::OnCutSceneStart() { OnCutSceneStartEvents.Invoke(); }
void GameController_Script::OnCutScenesFinish() { OnCutSceneEndEvents.Invoke(); }

void GameController_Script::OnClickPause() {
  OnGamePauseEvents.Invoke();
  engine::Time::SetTimeScale(0.0f);
}

void GameController_Script::OnClickResume() {
  OnGameResumeEvents.Invoke();
  engine::Time::SetTimeScale(1.0f);
}

// Area51 is tested before Streets, so it wins if both are set, as in Awake. The level is not
// passed along; the loaded scene reads it from the statics.
void GameController_Script::LoadLevelScene() {
  if (Area51) engine::LoadingScreen::Load("Dockyard_sample");
  else if (Streets) engine::LoadingScreen::Load("Hangar");
  else if (SoldierGame) engine::LoadingScreen::Load(engine::SceneManager::GetActiveScene().name);
}

void GameController_Script::OnClickRestart() {
  engine::Time::SetTimeScale(1.0f);
  LoadLevelScene();
}

void GameController_Script::OnClickNext() {
  engine::Time::SetTimeScale(1.0f);
  // Raised before loading, since the next Awake reads it. Going from 40 to 41 passes the limit
  // there and leads to the first scene of the build.
  MainMenuControllerSc::SelectedLevel += 1;
  LoadLevelScene();
}

void GameController_Script::OnClickMenu() {
  engine::Time::SetTimeScale(1.0f);
  engine::LoadingScreen::Load("MainMenu");
}
