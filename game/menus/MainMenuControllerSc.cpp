/*
 * Runs the main menu from stored preferences: coins, cleared levels and weapon ownership are read
 * from PlayerPrefs when needed, not cached in the menu. Start shows the balance, the shop's
 * current entry and environment 0. Choosing an environment locks the level buttons, then
 * setDefaultLevel unlocks those reached; the two statics carry the choice into the scene that
 * OnClickPlayGame loads. A rewarded video pays through an event subscription that lasts from the
 * tap until payment, closing of the panel or destruction. Shop purchases check first, then write
 * flags and coins, then refresh the text and raise events.
 */
#include "game/menus/MainMenuControllerSc.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/services/Services.h"
#include "engine/ui/Button.h"
#include "game/core/SaturatingInt.h"
#include "game/menus/LevelBtnScript.h"
#include "game/menus/WeaponHelperScript.h"
#include "game/services/AdsIDS.h"
#include "game/services/IAdManager.h"

// Start overwrites both through OnClickSelectEnviroment(0), so a choice made before the menu opens
// does not survive it.
int MainMenuControllerSc::GameEnviroment = 0;
int MainMenuControllerSc::SelectedLevel = 0;

ENGINE_REGISTER(MainMenuControllerSc) {
  using M = MainMenuControllerSc;
  t.Field("CoinText1", &M::CoinText1)
      .Field("CoinText2", &M::CoinText2)
      .Field("LevelsParent", &M::LevelsParent)
      .Field("EnviromentArrows", &M::EnviromentArrows)
      .Field("OnRewardCompleteEvents", &M::OnRewardCompleteEvents)
      .Field("BuyAllGunsPriceText", &M::BuyAllGunsPriceText)
      .Field("AvailableGuns", &M::AvailableGuns)
      .Field("CurrentGun", &M::CurrentGun)
      .Field("BuyButton", &M::BuyButton)
      .Field("ItemName", &M::ItemName)
      .Field("ItemDescriotion", &M::ItemDescriotion)
      .Field("BuyAllGunsPrice", &M::BuyAllGunsPrice)
      .Field("NotEnoughCash", &M::NotEnoughCash)
      .Field("PurchaseSuccessful", &M::PurchaseSuccessful)
      .Field("OnPurchaseEvents", &M::OnPurchaseEvents)
      .Field("OnPurchaseFailEvents", &M::OnPurchaseFailEvents)
      .Field("OnBuyAllWeaponsEvents", &M::OnBuyAllWeaponsEvents)
      .Method("UpdateCoinText", &M::UpdateCoinText)
      .Method("OnClickSelectEnviroment", &M::OnClickSelectEnviroment)
      .Method("setDefaultLevel", &M::setDefaultLevel)
      .Method("OnClickSelectLevel", &M::OnClickSelectLevel)
      .Method("OnClickPlayGame", &M::OnClickPlayGame)
      .Method("OnClickWatchReward", &M::OnClickWatchReward)
      .Method("OnClickCloseRewardPanel", &M::OnClickCloseRewardPanel)
      .Method("OnRewardComplete", &M::OnRewardComplete)
      .Method("OnClickRateUs", &M::OnClickRateUs)
      .Method("OnClickMoreGames", &M::OnClickMoreGames)
      .Method("OnClickPrivacyPolicy", &M::OnClickPrivacyPolicy)
      .Method("OnClickQuitGame", &M::OnClickQuitGame)
      .Method("InitGun", &M::InitGun)
      .Method("OnClickNextGun", &M::OnClickNextGun)
      .Method("OnClickPreviousGun", &M::OnClickPreviousGun)
      .Method("SetNameAndDescription", &M::SetNameAndDescription)
      .Method("SetBuyButtonForGun", &M::SetBuyButtonForGun)
      .Method("OnClickBuyButton", &M::OnClickBuyButton)
      .Method("BuyGun", &M::BuyGun)
      .Method("OnBuySuccessful", &M::OnBuySuccessful)
      .Method("OnClickBuyAllWeapons", &M::OnClickBuyAllWeapons);
}

using engine::Log;
using engine::PlayerPrefs;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetInteractable(engine::GameObject& button, bool on) {
  if (auto* b = button.GetComponent<engine::Button>()) b->interactable = on;
}

// Off and on again, so the panel plays its appearance once more.
void Replay(const engine::Ref<engine::GameObject>& panel) {
  SetActive(panel, false);
  SetActive(panel, true);
}

// Builds the ownership key, so weapon 7 is stored under "Weapon7"; 1 means owned and a missing key
// reads as 0.
std::string WeaponKey(int n) { return "Weapon" + std::to_string(n); }
}  // namespace

void MainMenuControllerSc::Start() {
  AdsIDS::LoadOnce();
  engine::Time::SetTimeScale(1.0f);
  // Weapon 1 is always owned.
  PlayerPrefs::SetInt("Weapon1", 1);
  PlayerPrefs::Save();
  UpdateCoinText();
  if (BuyAllGunsPriceText) BuyAllGunsPriceText->text = std::to_string(BuyAllGunsPrice);
  // Must come after the Weapon1 flag is stored, because InitGun reads the ownership flags to
  // decide whether the buy button shows.
  InitGun();
  OnClickSelectEnviroment(0);
}

void MainMenuControllerSc::Update() {
  // The debug key pays the reward without a video; OnRewardComplete does not need a subscription
  // to exist.
  if (AdsIDS::DebugKeysOn() && engine::Input::GetKeyDown(engine::KeyCode::P)) OnRewardComplete();
}

// The event is static and outlives this menu, so the subscription must be dropped here.
void MainMenuControllerSc::OnDestroy() { IAdManager::OnRewardedAdCompleteEvent.Remove(this); }

void MainMenuControllerSc::UpdateCoinText() {
  // Reads the stored balance, so callers must write "Coins" before calling this.
  const std::string coins = std::to_string(PlayerPrefs::GetInt("Coins", 0));
  if (CoinText1) CoinText1->text = coins;
  if (CoinText2) CoinText2->text = coins;
}

void MainMenuControllerSc::OnClickSelectEnviroment(int i) {
  for (const auto& arrow : EnviromentArrows) SetActive(arrow, false);
  // An index without an arrow leaves them all off, but it is still stored as the environment
  // below.
  if (i >= 0 && i < static_cast<int>(EnviromentArrows.size())) SetActive(EnviromentArrows[static_cast<size_t>(i)], true);
  Log::Info("OnClickSelectEnviroment : " + std::to_string(i));
  // Must be set before setDefaultLevel runs, which builds its preference key from it.
  GameEnviroment = i;
  if (LevelsParent) {
    int n = 1;
    for (engine::Transform* child : LevelsParent->children()) {
      engine::GameObject* button = child->gameObject();
      // Every button is locked and unmarked first, because the same buttons serve each environment
      // and setDefaultLevel only unlocks and marks.
      SetInteractable(*button, false);
      if (auto* level = button->GetComponent<LevelBtnScript>()) {
        // Both numbers are shown from 1: the third button of environment 1 reads "2 - 3".
        if (level->LevelNumberText) level->LevelNumberText->text = std::to_string(i + 1) + " - " + std::to_string(n);
        SetActive(level->Selected, false);
      }
      ++n;
    }
  }
  setDefaultLevel();
}

void MainMenuControllerSc::setDefaultLevel() {
  // The number of cleared levels is also the index of the first level not yet cleared. With 3
  // stored under "Env1LevelCleared", buttons 0 to 3 are unlocked and button 3 is marked and
  // selected.
  const int c = PlayerPrefs::GetInt("Env" + std::to_string(GameEnviroment) + "LevelCleared", 0);
  SelectedLevel = c;
  if (!LevelsParent) return;
  int p = 0;
  for (engine::Transform* child : LevelsParent->children()) {
    engine::GameObject* button = child->gameObject();
    auto* level = button->GetComponent<LevelBtnScript>();
    if (p <= c) {
      // Never switched back on: a lock once lifted stays lifted in this scene.
      if (level && level->LowerPortionImage) level->LowerPortionImage->gameObject()->SetActive(false);
      SetInteractable(*button, true);
      if (p == c && level) SetActive(level->Selected, true);
    }
    // Counts every child, with or without a LevelBtnScript, so positions agree with the indices
    // that OnClickSelectLevel uses.
    ++p;
  }
}

void MainMenuControllerSc::OnClickSelectLevel(int i) {
  // Stored before the buttons are looked at, so the choice holds even when no button can be marked
  // for it.
  SelectedLevel = i;
  if (!LevelsParent) return;
  const auto& children = LevelsParent->children();
  for (engine::Transform* child : children)
    if (auto* level = child->gameObject()->GetComponent<LevelBtnScript>()) SetActive(level->Selected, false);
  // The old mark is already cleared here, so an index outside the buttons leaves none marked.
  if (i < 0 || i >= static_cast<int>(children.size())) return;
  if (auto* level = children[static_cast<size_t>(i)]->gameObject()->GetComponent<LevelBtnScript>())
    SetActive(level->Selected, true);
}

void MainMenuControllerSc::OnClickPlayGame() {
  // The level itself is not passed on; it stays in SelectedLevel. Any other environment value
  // loads nothing.
  if (GameEnviroment == 1) engine::LoadingScreen::Load("Hangar");
  else if (GameEnviroment == 0) engine::LoadingScreen::Load("Dockyard_sample");
  else if (GameEnviroment == 2) engine::LoadingScreen::Load("SoldierGame");  // the soldier mode's tab
}

void MainMenuControllerSc::OnClickWatchReward() {
  // One subscription however often the button is tapped: one video pays once.
  IAdManager::OnRewardedAdCompleteEvent.Remove(this);
  // The handler goes through a Ref and tests it, rather than using a raw pointer to a menu that
  // may be gone when the video ends.
  const engine::Ref<MainMenuControllerSc> self(this);
  IAdManager::OnRewardedAdCompleteEvent.Add(this, [self] {
    if (MainMenuControllerSc* menu = self.Get()) menu->OnRewardComplete();
  });
  // Subscribed before the ad is requested, so a completion reported during the call is not missed.
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowAdmobRewardedAd();
}

// Closing the panel gives up the reward: a completion that arrives later finds no subscription and
// pays nothing.
void MainMenuControllerSc::OnClickCloseRewardPanel() { IAdManager::OnRewardedAdCompleteEvent.Remove(this); }

void MainMenuControllerSc::OnRewardComplete() {
  // A corrupt negative balance counts as 0; the sum saturates instead of wrapping.
  const int balance = std::max(0, PlayerPrefs::GetInt("Coins", 0));
  // A stored balance of -50 therefore becomes 100, not 50.
  PlayerPrefs::SetInt("Coins", SaturatingAdd(balance, kRewardCoins));
  PlayerPrefs::Save();
  UpdateCoinText();
  OnRewardCompleteEvents.Invoke();
  // Ends the subscription, so another completion pays only after OnClickWatchReward has been
  // called again.
  IAdManager::OnRewardedAdCompleteEvent.Remove(this);
}

void MainMenuControllerSc::OpenLink(const std::string& what, const std::string& url) {
  // The address comes from settings, so its scheme is checked before it reaches the platform's
  // opener. The log names the link by its purpose and leaves the address out.
  if (!AdsIDS::IsWebLink(url)) {
    Log::Error("MainMenuControllerSc: the " + what + " link is not an http(s) link; nothing is opened");
    return;
  }
  engine::Services::Get().urlOpener().OpenURL(url);
}

void MainMenuControllerSc::OnClickRateUs() { OpenLink("store page", AdsIDS::rateUsURL); }
void MainMenuControllerSc::OnClickMoreGames() { OpenLink("developer page", AdsIDS::moreGamesURL); }
void MainMenuControllerSc::OnClickPrivacyPolicy() { OpenLink("privacy policy", AdsIDS::privacyPolicyURL); }
void MainMenuControllerSc::OnClickQuitGame() { engine::Application::Quit(); }

WeaponHelperScript* MainMenuControllerSc::Shown() const {
  // Null covers an index outside the list, an empty slot and an object without the helper, so
  // callers need just one test.
  if (CurrentGun < 0 || CurrentGun >= static_cast<int>(AvailableGuns.size())) return nullptr;
  engine::GameObject* gun = AvailableGuns[static_cast<size_t>(CurrentGun)].Get();
  return gun ? gun->GetComponent<WeaponHelperScript>() : nullptr;
}

void MainMenuControllerSc::ShowGun(int index, bool on) {
  if (index >= 0 && index < static_cast<int>(AvailableGuns.size())) SetActive(AvailableGuns[static_cast<size_t>(index)], on);
}

void MainMenuControllerSc::InitGun() {
  // Hides every entry first, since the scene may have several switched on; the next and previous
  // buttons then only swap two.
  for (const auto& gun : AvailableGuns) SetActive(gun, false);
  ShowGun(CurrentGun, true);
  SetBuyButtonForGun();
  SetNameAndDescription();
}

void MainMenuControllerSc::OnClickNextGun() {
  if (AvailableGuns.empty()) return;
  // The old entry is hidden before the index moves, while CurrentGun still names it.
  ShowGun(CurrentGun, false);
  // Wraps at the end: with 3 weapons, index 2 goes to 0.
  CurrentGun = CurrentGun + 1 >= static_cast<int>(AvailableGuns.size()) ? 0 : CurrentGun + 1;
  ShowGun(CurrentGun, true);
  SetBuyButtonForGun();
  SetNameAndDescription();
}

void MainMenuControllerSc::OnClickPreviousGun() {
  if (AvailableGuns.empty()) return;
  ShowGun(CurrentGun, false);
  // Wraps at the start: with 3 weapons, index 0 goes to 2.
  CurrentGun = CurrentGun <= 0 ? static_cast<int>(AvailableGuns.size()) - 1 : CurrentGun - 1;
  ShowGun(CurrentGun, true);
  SetBuyButtonForGun();
  SetNameAndDescription();
}

void MainMenuControllerSc::SetNameAndDescription() {
  WeaponHelperScript* h = Shown();
  if (!h) return;
  if (ItemName) ItemName->text = h->WeaponName;
  if (ItemDescriotion) ItemDescriotion->text = h->WeaponDescription;
}

void MainMenuControllerSc::SetBuyButtonForGun() {
  WeaponHelperScript* h = Shown();
  if (!h) return;
  // Looked up by WeaponID, while a purchase is recorded by position + 1; the two must be equal for
  // the button to reflect what was bought.
  const int owned = PlayerPrefs::GetInt(WeaponKey(h->WeaponID), 0);
  if (h->isFree || owned == 1) {
    SetActive(BuyButton, false);
  } else if (owned == 0) {
    SetActive(BuyButton, true);
    // The price is written only when the button has a first child with a Text; otherwise the
    // button still shows, with its label unchanged.
    if (engine::GameObject* button = BuyButton.Get(); button && button->transform()->childCount() > 0) {
      if (auto* price = button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
        price->text = std::to_string(h->WeaponPrice);
    }
  }
  // Any other stored value leaves the button as it is.
}

void MainMenuControllerSc::RefusePurchase(bool notEnoughCash) {
  // The fail events fire for every refusal; the cash panel appears only when coins are what is
  // lacking.
  OnPurchaseFailEvents.Invoke();
  if (notEnoughCash) Replay(NotEnoughCash);
  Log::Info("Can Not Buy Gun");
}

void MainMenuControllerSc::OnClickBuyButton() {
  Log::Info("CurrentGun: " + std::to_string(CurrentGun));
  WeaponHelperScript* h = Shown();
  if (!h) {
    Log::Warning("MainMenuControllerSc: shop entry " + std::to_string(CurrentGun) + " has no WeaponHelperScript");
    RefusePurchase(false);
    return;
  }
  // Owned already: the button is hidden then, and a second charge would buy nothing.
  if (h->isFree || PlayerPrefs::GetInt(WeaponKey(h->WeaponID), 0) == 1) {
    Log::Info("MainMenuControllerSc: " + h->WeaponName + " is owned already; nothing is charged");
    return;
  }
  // Exactly enough is accepted: 500 coins buy a weapon priced 500 and leave 0.
  if (PlayerPrefs::GetInt("Coins", 0) < h->WeaponPrice) {
    RefusePurchase(true);
    return;
  }
  // Shop positions count from 0 and weapon numbers from 1, so entry 4 is weapon 5. Entry 0 would
  // be weapon 1, which is below the buyable range.
  const int n = CurrentGun + 1;
  if (n < kFirstBuyable || n > kLastBuyable) {
    // BuyGun would record nothing for it: no coins for nothing.
    Log::Warning("MainMenuControllerSc: shop entry " + std::to_string(CurrentGun) + " (" + h->WeaponName +
                 ") would be weapon " + std::to_string(n) + ", outside " + std::to_string(kFirstBuyable) + ".." +
                 std::to_string(kLastBuyable) + "; nothing is bought or charged");
    RefusePurchase(false);
    return;
  }
  // All refusals are behind this point. BuyGun saves the ownership flag itself, before the coins
  // are taken.
  BuyGun(n);
  PlayerPrefs::SetInt("Coins", PlayerPrefs::GetInt("Coins", 0) - h->WeaponPrice);
  // Read by ShowChangeGunTutorial, which shows its hint in a level once this is 1.
  PlayerPrefs::SetInt("PurchasedGun", 1);
  PlayerPrefs::Save();
  UpdateCoinText();
  OnPurchaseEvents.Invoke();
  Replay(PurchaseSuccessful);
}

void MainMenuControllerSc::BuyGun(int n) {
  // Records ownership without looking at or taking coins; the caller does both. Numbers outside
  // the range are ignored silently.
  if (n < kFirstBuyable || n > kLastBuyable) return;
  PlayerPrefs::SetInt(WeaponKey(n), 1);
  PlayerPrefs::Save();
  Log::Info("Bought Weapon " + std::to_string(n));
  if (auto* menu = engine::FindObjectOfType<MainMenuControllerSc>()) SetActive(menu->BuyButton, false);
}

void MainMenuControllerSc::OnBuySuccessful() { SetActive(BuyButton, false); }

void MainMenuControllerSc::OnClickBuyAllWeapons() {
  if (PlayerPrefs::GetInt("Coins", 0) < BuyAllGunsPrice) {
    RefusePurchase(true);
    return;
  }
  // Covers weapon 1 and the numbers above kLastBuyable too, which a single purchase never records.
  for (int i = 1; i <= kAllWeapons; ++i) PlayerPrefs::SetInt(WeaponKey(i), 1);
  PlayerPrefs::Save();
  Log::Info("Bought Weapon");
  if (auto* menu = engine::FindObjectOfType<MainMenuControllerSc>()) SetActive(menu->BuyButton, false);
  PlayerPrefs::SetInt("Coins", PlayerPrefs::GetInt("Coins", 0) - BuyAllGunsPrice);
  // PurchasedGun is not set here, so buying everything does not by itself bring up the
  // change-weapon hint.
  PlayerPrefs::SetInt("BuyAllWeapons", 1);
  PlayerPrefs::Save();
  UpdateCoinText();
  OnBuyAllWeaponsEvents.Invoke();
  Replay(PurchaseSuccessful);
}
