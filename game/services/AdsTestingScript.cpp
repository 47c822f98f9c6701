/*
 * Drives the ad manager from a test screen: Start hides the top banner and reports a level start,
 * and the two Show methods forward to the manager if there is one. The reward handler is attached
 * just while the component is enabled.
 */
#include "game/services/AdsTestingScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/services/IAdManager.h"
#include "game/services/IFAnalytics.h"

ENGINE_REGISTER(AdsTestingScript) {
  t.Method("ShowAdmobInter", &AdsTestingScript::ShowAdmobInter).Method("ShowRewardedAd", &AdsTestingScript::ShowRewardedAd);
}

void AdsTestingScript::Start() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->HideCenterTopBanner();
  if (IFAnalytics* analytics = IFAnalytics::Instance.Get()) analytics->LevelStartEvent("1");
}

void AdsTestingScript::OnEnable() {
  // Removing first keeps a single handler if enabling happens twice, so a reward is logged once.
  IAdManager::OnRewardedAdCompleteEvent.Remove(this);
  IAdManager::OnRewardedAdCompleteEvent.Add(this, [] { engine::Log::Info("Give Me Reward, Son"); });
}

void AdsTestingScript::OnDisable() { IAdManager::OnRewardedAdCompleteEvent.Remove(this); }

void AdsTestingScript::ShowAdmobInter() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowAdmobInterstitial();
}

void AdsTestingScript::ShowRewardedAd() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowAdmobRewardedAd();
}
