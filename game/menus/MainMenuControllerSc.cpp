#include "game/menus/MainMenuControllerSc.h"

#include <algorithm>

#include "engine/input/Input.h"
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
#include "game/services/AdsIDS.h"
#include "game/services/IAdManager.h"

int MainMenuControllerSc::GameEnviroment = 0;
int MainMenuControllerSc::SelectedLevel = 0;

ENGINE_REGISTER(MainMenuControllerSc) {
  using M = MainMenuControllerSc;
  t.Field("CoinText1", &M::CoinText1)
      .Field("CoinText2", &M::CoinText2)
      .Field("LevelsParent", &M::LevelsParent)
      .Field("EnviromentArrows", &M::EnviromentArrows)
      .Field("OnRewardCompleteEvents", &M::OnRewardCompleteEvents)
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
      .Method("OnClickQuitGame", &M::OnClickQuitGame);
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
}  // namespace

void MainMenuControllerSc::Start() {
  AdsIDS::LoadOnce();
  engine::Time::SetTimeScale(1.0f);
  // Weapon 1 is always owned.
  PlayerPrefs::SetInt("Weapon1", 1);
  PlayerPrefs::Save();
  UpdateCoinText();
  OnClickSelectEnviroment(0);
}

void MainMenuControllerSc::Update() {
  if (AdsIDS::DebugKeysOn() && engine::Input::GetKeyDown(engine::KeyCode::P)) OnRewardComplete();
}

void MainMenuControllerSc::OnDestroy() { IAdManager::OnRewardedAdCompleteEvent.Remove(this); }

void MainMenuControllerSc::UpdateCoinText() {
  const std::string coins = std::to_string(PlayerPrefs::GetInt("Coins", 0));
  if (CoinText1) CoinText1->text = coins;
  if (CoinText2) CoinText2->text = coins;
}

void MainMenuControllerSc::OnClickSelectEnviroment(int i) {
  for (const auto& arrow : EnviromentArrows) SetActive(arrow, false);
  if (i >= 0 && i < static_cast<int>(EnviromentArrows.size())) SetActive(EnviromentArrows[static_cast<size_t>(i)], true);
  Log::Info("OnClickSelectEnviroment : " + std::to_string(i));
  GameEnviroment = i;
  if (LevelsParent) {
    int n = 1;
    for (engine::Transform* child : LevelsParent->children()) {
      engine::GameObject* button = child->gameObject();
      SetInteractable(*button, false);
      if (auto* level = button->GetComponent<LevelBtnScript>()) {
        if (level->LevelNumberText) level->LevelNumberText->text = std::to_string(i + 1) + " - " + std::to_string(n);
        SetActive(level->Selected, false);
      }
      ++n;
    }
  }
  setDefaultLevel();
}

void MainMenuControllerSc::setDefaultLevel() {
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
    ++p;
  }
}

void MainMenuControllerSc::OnClickSelectLevel(int i) {
  SelectedLevel = i;
  if (!LevelsParent) return;
  const auto& children = LevelsParent->children();
  for (engine::Transform* child : children)
    if (auto* level = child->gameObject()->GetComponent<LevelBtnScript>()) SetActive(level->Selected, false);
  if (i < 0 || i >= static_cast<int>(children.size())) return;
  if (auto* level = children[static_cast<size_t>(i)]->gameObject()->GetComponent<LevelBtnScript>())
    SetActive(level->Selected, true);
}

void MainMenuControllerSc::OnClickPlayGame() {
  if (GameEnviroment == 1) engine::LoadingScreen::Load("Hangar");
  else if (GameEnviroment == 0) engine::LoadingScreen::Load("Dockyard_sample");
}

void MainMenuControllerSc::OnClickWatchReward() {
  // One subscription however often the button is tapped: one video pays once.
  IAdManager::OnRewardedAdCompleteEvent.Remove(this);
  const engine::Ref<MainMenuControllerSc> self(this);
  IAdManager::OnRewardedAdCompleteEvent.Add(this, [self] {
    if (MainMenuControllerSc* menu = self.Get()) menu->OnRewardComplete();
  });
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowAdmobRewardedAd();
}

void MainMenuControllerSc::OnClickCloseRewardPanel() { IAdManager::OnRewardedAdCompleteEvent.Remove(this); }

void MainMenuControllerSc::OnRewardComplete() {
  // A corrupt negative balance counts as 0; the sum saturates instead of wrapping.
  const int balance = std::max(0, PlayerPrefs::GetInt("Coins", 0));
  PlayerPrefs::SetInt("Coins", SaturatingAdd(balance, kRewardCoins));
  PlayerPrefs::Save();
  UpdateCoinText();
  OnRewardCompleteEvents.Invoke();
  IAdManager::OnRewardedAdCompleteEvent.Remove(this);
}

void MainMenuControllerSc::OpenLink(const std::string& what, const std::string& url) {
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
