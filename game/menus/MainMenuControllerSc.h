#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/CustomEvents.h"

class WeaponHelperScript;

// The main menu's controller: environment and level choice, the rewarded coin video, links,
// quit and the weapon shop. The two statics outlive scene loads, so the level scene reads what
// the menu (or the runner's --env/--level) chose.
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
  engine::Ref<engine::Text> BuyAllGunsPriceText;

  // The shop. Its weapon display objects in shop order, each with a WeaponHelperScript.
  std::vector<engine::Ref<engine::GameObject>> AvailableGuns;
  int CurrentGun = 0;
  engine::Ref<engine::GameObject> BuyButton;  // its first child carries the price text
  engine::Ref<engine::Text> ItemName;
  engine::Ref<engine::Text> ItemDescriotion;
  int BuyAllGunsPrice = 0;
  engine::Ref<engine::GameObject> NotEnoughCash;
  engine::Ref<engine::GameObject> PurchaseSuccessful;
  CustomEvents OnPurchaseEvents;
  CustomEvents OnPurchaseFailEvents;
  CustomEvents OnBuyAllWeaponsEvents;

  // A coin purchase records weapon numbers 2 .. 11 only; buying all sets 1 .. 19.
  static constexpr int kFirstBuyable = 2;
  static constexpr int kLastBuyable = 11;
  static constexpr int kAllWeapons = 19;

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

  void InitGun();
  void OnClickNextGun();
  void OnClickPreviousGun();
  void SetNameAndDescription();
  void SetBuyButtonForGun();
  void OnClickBuyButton();
  void BuyGun(int n);
  void OnBuySuccessful();
  void OnClickBuyAllWeapons();

 private:
  void OpenLink(const std::string& what, const std::string& url);
  WeaponHelperScript* Shown() const;  // the helper of entry CurrentGun, or null
  void ShowGun(int index, bool on);
  void RefusePurchase(bool notEnoughCash);
};
