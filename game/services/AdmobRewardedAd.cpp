#include "game/services/AdmobRewardedAd.h"

#include <sstream>

#include "engine/net/Network.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "game/services/AdsIDS.h"

GameEvent AdmobRewardedAd::OnRewardedAdCompleted;

ENGINE_REGISTER(AdmobRewardedAd) {
  t.Method("RequestRewardBasedVideo", &AdmobRewardedAd::RequestRewardBasedVideo)
      .Method("ShowRewardedAd", &AdmobRewardedAd::ShowRewardedAd);
}

namespace {
using engine::Log;

// Runs `work` on the main thread, only while the component is still there (the queue drops work
// whose owner is gone).
template <class F>
void OnMain(const engine::Ref<AdmobRewardedAd>& self, F work) {
  engine::MainThreadQueue::Post(self, [self, work] { work(*self.Get()); });
}
}  // namespace

void AdmobRewardedAd::Start() {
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
    std::ostringstream amount;
    amount << reward.amount;
    const std::string line = "HandleRewardedAdRewarded event received for " + amount.str() + " " + reward.type;
    OnMain(self, [line](AdmobRewardedAd&) {
      Log::Info(line);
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

void AdmobRewardedAd::RequestRewardBasedVideo() {
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    Log::Error("Not Connected to Internet");
    return;
  }
  if (rewardedAd) rewardedAd->LoadAd(engine::AdRequest{});
}

void AdmobRewardedAd::ShowRewardedAd() {
  if (rewardedAd) rewardedAd->Show();
}

bool AdmobRewardedAd::IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
