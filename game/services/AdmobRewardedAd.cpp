/*
 * Runs one rewarded ad object through repeated loads and shows. Start creates it and attaches its
 * handlers before the first delayed request, so no load can finish unheard. ShowRewardedAd opens a
 * new payment round by clearing rewardPaid_, the reward callback closes it and raises
 * OnRewardedAdCompleted, and the close callback loads the next ad into the same object.
 */
#include "game/services/AdmobRewardedAd.h"

#include <sstream>

#include "engine/net/Network.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"

GameEvent AdmobRewardedAd::OnRewardedAdCompleted;

ENGINE_REGISTER(AdmobRewardedAd) {
  t.Method("RequestRewardBasedVideo", &AdmobRewardedAd::RequestRewardBasedVideo)
      .Method("ShowRewardedAd", &AdmobRewardedAd::ShowRewardedAd);
}

using engine::Log;
using adcallbacks::OnMain;

void AdmobRewardedAd::Start() {
  // The settings must be read before the ad unit is used below, or a deployment's own rewardedAdID
  // would come too late.
  AdsIDS::LoadOnce();
  rewardedAd = engine::Services::Get().ads().CreateRewarded(AdsIDS::rewardedAdID);
  const engine::Ref<AdmobRewardedAd> self(this);
  rewardedAd->OnAdLoaded = [self] { OnMain(self, [](AdmobRewardedAd&) { Log::Info("HandleRewardedAdLoaded event received"); }); };
  rewardedAd->OnAdFailedToLoad = [self](const engine::AdError&) {
    OnMain(self, [](AdmobRewardedAd&) { Log::Info("HandleRewardedAdFailedToLoad event received with message: "); });
  };
  rewardedAd->OnAdOpening = [self] { OnMain(self, [](AdmobRewardedAd&) { Log::Info("HandleRewardedAdOpening event received"); }); };
  rewardedAd->OnAdFailedToShow = [self](const engine::AdError& e) {
    const std::string text = e.ToString();
    OnMain(self, [text](AdmobRewardedAd&) { Log::Info("HandleRewardedAdFailedToShow event received with message: " + text); });
  };
  rewardedAd->OnUserEarnedReward = [self](const engine::Reward& reward) {
    // The line is built here, while the reward reference is valid, and captured by value. An
    // amount of 10 and a type of "coins" end it with "for 10 coins".
    std::ostringstream amount;
    amount << reward.amount;
    const std::string line = "HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type;
    OnMain(self, [line](AdmobRewardedAd& ad) {
      Log::Info(line);
      if (ad.rewardPaid_) {
        Log::Warning("Rewarded ad: the network reported this ad's reward again; it is paid once");
        return;
      }
      // Set before the event is raised: a listener that shows another ad at once clears the flag
      // for that ad, and setting it afterwards would block the new reward.
      ad.rewardPaid_ = true;
      OnRewardedAdCompleted.Raise();
    });
  };
  rewardedAd->OnAdClosed = [self] {
    OnMain(self, [](AdmobRewardedAd& ad) {
      Log::Info("HandleRewardedAdClosed event received");
      ad.RequestRewardBasedVideo();
    });
  };
  Invoke(&AdmobRewardedAd::RequestRewardBasedVideo, kFirstRequestDelay);
}

void AdmobRewardedAd::OnDestroy() {
  // The SDK object promises no callbacks once destroyed.
  if (rewardedAd) rewardedAd->Destroy();
}

// Loads into the existing object, so the handlers attached in Start stay in use. While offline it
// logs and asks for nothing.
void AdmobRewardedAd::RequestRewardBasedVideo() {
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    Log::Error("Not Connected to Internet");
    return;
  }
  if (rewardedAd) rewardedAd->LoadAd(engine::AdRequest{});
}

void AdmobRewardedAd::ShowRewardedAd() {
  if (!rewardedAd) return;
  // Cleared before Show, so that a reward from this ad doesn't meet the flag left by the previous
  // one.
  rewardPaid_ = false;
  rewardedAd->Show();
}

// False until Start has created the ad object.
bool AdmobRewardedAd::IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
