/*
 * Assembles a small level out of bare GameObjects, so a test can drive the level controller
 * without loading a scene. The constructor wires the controller and the HUD script to each other
 * and fills the controller's environment and enemy lists. It leaves the controller object switched
 * off, so a test can still change fields and must then call Start to set the level going. The
 * stored pointers let the test look at the same objects the controller works on.
 */
#pragma once
#include <string>
#include <vector>

#include "MissionFixture.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/GameEnviromentScript.h"
#include "game/mission/UIControllerScript.h"

namespace missiontest {

// A level scene built in code: HUD texts, environments with switched-off level groups, switched-off
// enemy candidates, and a controller that is configured before it wakes.
struct LevelBuilder {
  engine::GameObject* controllerObject = nullptr;
  GameController_Script* gcs = nullptr;
  UIControllerScript* uic = nullptr;
  engine::GameObject* grenadeButton = nullptr;
  engine::GameObject* loadingPanel = nullptr;
  engine::GameObject* headShot = nullptr;
  std::vector<engine::GameObject*> environments;
  // Indexed as groups[e][g], in step with environments: with the default counts, groups[1][5] is
  // the last of six groups under Env1.
  std::vector<std::vector<engine::GameObject*>> groups;  // per environment
  std::vector<engine::GameObject*> candidates;

  static engine::Text* MakeText(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Text>();
  }

  explicit LevelBuilder(int environmentCount = 2, int groupCount = 6, int candidateCount = 0) {
    auto* hud = engine::GameObject::Create("HUD");
    uic = hud->AddComponent<UIControllerScript>();
    uic->LevelNumber = MakeText("LevelNumber");
    uic->ZombieCount = MakeText("ZombieCount");
    uic->TotalKills = MakeText("TotalKills");
    uic->TotalHeadShots = MakeText("TotalHeadShots");
    grenadeButton = engine::GameObject::Create("ThrowGrenadeBtn");
    uic->ThrowGrenadeBtn = grenadeButton;
    loadingPanel = engine::GameObject::Create("LoadingPanel");
    loadingPanel->SetActive(false);
    uic->LoadingPanel = loadingPanel;
    headShot = engine::GameObject::Create("HeadShot");
    uic->HeadShot = headShot;

    controllerObject = engine::GameObject::Create("GameController");
    // Must come before AddComponent: on an active object the controller would wake at once, with
    // no UIC, environments or candidates set.
    controllerObject->SetActive(false);
    gcs = controllerObject->AddComponent<GameController_Script>();
    gcs->UIC = uic;
    uic->GCS = gcs;

    for (int e = 0; e < environmentCount; ++e) {
      auto* env = engine::GameObject::Create("Env" + std::to_string(e));
      env->SetActive(false);
      auto* script = env->AddComponent<GameEnviromentScript>();
      auto* levels = engine::GameObject::Create("Levels");
      levels->transform()->SetParent(env->transform(), false);
      script->LevelsParent = levels->transform();
      groups.emplace_back();
      for (int g = 0; g < groupCount; ++g) {
        auto* group = engine::GameObject::Create("Group" + std::to_string(g));
        // Only the group itself and its environment are off; the Levels object between them stays
        // on.
        group->SetActive(false);
        group->transform()->SetParent(levels->transform(), false);
        groups.back().push_back(group);
      }
      environments.push_back(env);
      gcs->GameEnviroments.push_back(env);
    }
    for (int i = 0; i < candidateCount; ++i) {
      auto* enemy = engine::GameObject::Create("Zombie (" + std::to_string(i) + ")");
      enemy->SetActive(false);
      enemy->AddComponent<StandInEnemy>();
      candidates.push_back(enemy);
      // The same object goes into both lists, so candidates[i] is the entry at index i whichever
      // list the controller draws from.
      gcs->ZombiesAvailable.push_back(enemy);
      gcs->SoldierAvailable.push_back(enemy);
    }
  }

  // Wakes the controller: its set-up runs now.
  void Start() { controllerObject->SetActive(true); }

  // An enemy that is live from the start (as in a hand-built group).
  engine::GameObject* AddLiveEnemy(const std::string& name) {
    // Stays active, unlike the candidates, so its Start adds it to TotalEnemies without anything
    // having to switch it on.
    auto* enemy = engine::GameObject::Create(name);
    enemy->AddComponent<StandInEnemy>();
    return enemy;
  }

  std::string Text(const engine::Ref<engine::Text>& t) const { return t ? t->text : "<none>"; }
  // Counts by each group's own flag, so a group that is on still counts while its environment is
  // off. The index is not checked and must be below the environment count.
  int ActiveGroups(int env) const {
    int n = 0;
    for (auto* g : groups[env]) n += g->activeSelf() ? 1 : 0;
    return n;
  }
};

}  // namespace missiontest
