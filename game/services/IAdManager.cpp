#include "game/services/IAdManager.h"

#include <exception>

#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/services/Services.h"
#include "game/services/AdsIDS.h"

engine::Ref<IAdManager> IAdManager::Instance;
GameEvent IAdManager::OnRewardedAdCompleteEvent;

ENGINE_REGISTER(IAdManager) {
  t.Field("admobRewardedScript", &IAdManager::admobRewardedScript)
      .Method("ShowAdmobRewardedAd", &IAdManager::ShowAdmobRewardedAd);
}

using engine::Log;

void IAdManager::Awake() {
  // The menu scene brings a manager each time it loads; the earlier one, kept alive across
  // loads, goes, or every reward would be reported once per manager ever made.
  if (IAdManager* earlier = Instance.Get(); earlier && earlier != this) engine::Destroy(earlier->gameObject());
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  AdsIDS::LoadOnce();
}

void IAdManager::Start() {
  engine::Services::Get().ads().Initialize([](const engine::InitializationStatus& status) {
    engine::MainThreadQueue::PostUnowned([status] {  // log lines only
      for (const auto& [name, state] : status)
        Log::Info("Adapter: " + name + (state == engine::AdapterState::Ready ? " is initialized." : " not ready."));
    });
  });
  AdmobRewardedAd::OnRewardedAdCompleted.Remove(this);
  const engine::Ref<IAdManager> self(this);
  AdmobRewardedAd::OnRewardedAdCompleted.Add(this, [self] {
    if (IAdManager* m = self.Get()) m->RewardedAdDone();
  });
}

void IAdManager::OnDisable() { AdmobRewardedAd::OnRewardedAdCompleted.Remove(this); }

void IAdManager::ShowAdmobRewardedAd() {
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    Log::Error("Not Connected to Internet");
    return;
  }
  // The ads-removed marker does not stop rewarded videos: the player asks for them.
  if (engine::PlayerPrefs::GetInt("lsRewarded", 0) != 1) return;
  try {
    AdmobRewardedAd* rewarded = admobRewardedScript.Get();
    if (rewarded && rewarded->IsLoaded()) {
      rewarded->ShowRewardedAd();
    } else if (rewarded) {
      rewarded->RequestRewardBasedVideo();
    }
  } catch (const std::exception& e) {
    Log::Info(std::string("Exception    ") + e.what());
  }
}

void IAdManager::RewardedAdDone() {
  Log::Info("Rewarded Ad Completed");
  if (OnRewardedAdCompleteEvent.HasSubscribers()) OnRewardedAdCompleteEvent.Raise();
}
