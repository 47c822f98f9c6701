#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/CustomEvents.h"

// The main menu's controller: environment and level choice, the rewarded coin video, links and
// quit. The two statics outlive scene loads, so the level scene reads what the menu (or the
// runner's --env/--level) chose. The weapon shop's fields and operations join it with the shop.
class MainMenuControllerSc : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuControllerSc, engine::Behaviour)

 public:
  static constexpr int kRewardCoins = 100;

  static int GameEnviroment;
  static int SelectedLevel;

  engine::Ref<engine::Text> CoinText1;
  engine::Ref<engine::Text> CoinText2;
  // Its children are the level buttons in level order; one set serves both environments.
  engine::Ref<engine::Transform> LevelsParent;
  std::vector<engine::Ref<engine::GameObject>> EnviromentArrows;
  CustomEvents OnRewardCompleteEvents;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateCoinText();
  void OnClickSelectEnviroment(int i);
  void setDefaultLevel();
  void OnClickSelectLevel(int i);
  void OnClickPlayGame();
  void OnClickWatchReward();
  void OnClickCloseRewardPanel();
  void OnRewardComplete();
  void OnClickRateUs();
  void OnClickMoreGames();
  void OnClickPrivacyPolicy();
  void OnClickQuitGame();

 private:
  void OpenLink(const std::string& what, const std::string& url);
};
