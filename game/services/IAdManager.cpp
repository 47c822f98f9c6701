/*
 * Decides for each ad call whether it may run, then passes it to the ad component concerned.
 * Banner calls check the ads-removed marker and destroy the competing top banners; full-screen
 * calls also need a network and their own preference set to 1. When a full-screen ad is not
 * loaded, a new one is requested and the video network fills in if it is ready. Completed rewards
 * of both networks come back through the subscriptions made in OnEnable and leave as
 * OnRewardedAdCompleteEvent. Awake must run first, since it settles which manager stays and loads
 * the ids that Start uses.
 */
#include "game/services/IAdManager.h"

#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"
#include "game/services/RateUsDialog.h"

engine::Ref<IAdManager> IAdManager::Instance;
GameEvent IAdManager::OnRewardedAdCompleteEvent;

ENGINE_REGISTER(IAdManager) {
  using M = IAdManager;
  t.Field("leftTopBannerScript", &M::leftTopBannerScript)
      .Field("rightTopBannerScript", &M::rightTopBannerScript)
      .Field("centerTopBannerScript", &M::centerTopBannerScript)
      .Field("bigBannerScript", &M::bigBannerScript)
      .Field("admobInterstitial", &M::admobInterstitial)
      .Field("admobInterstitialNoMediation", &M::admobInterstitialNoMediation)
      .Field("admobRewardedScript", &M::admobRewardedScript)
      .Field("videoAdScript", &M::videoAdScript)
      .Method("ShowLeftTopBanner", &M::ShowLeftTopBanner)
      .Method("ShowRightTopBanner", &M::ShowRightTopBanner)
      .Method("ShowCenterTopBanner", &M::ShowCenterTopBanner)
      .Method("HideCenterTopBanner", &M::HideCenterTopBanner)
      .Method("HideBigBanner", &M::HideBigBanner)
      .Method("ShowLeftAndRightBanners", &M::ShowLeftAndRightBanners)
      .Method("DestoryAllBanners", &M::DestoryAllBanners)
      .Method("DestoryLeftAndRightBanners", &M::DestoryLeftAndRightBanners)
      .Method("DestroyBigBanner", &M::DestroyBigBanner)
      .Method("DestroyCenterBannerOnly", &M::DestroyCenterBannerOnly)
      .Method("DestroyLeftBannerOnly", &M::DestroyLeftBannerOnly)
      .Method("DestroyRightBannerOnly", &M::DestroyRightBannerOnly)
      .Method("LoadAdmobInter", &M::LoadAdmobInter)
      .Method("ShowAdmobInterstitial", &M::ShowAdmobInterstitial)
      .Method("ShowAdmobInterstitialNoMediation", &M::ShowAdmobInterstitialNoMediation)
      .Method("ShowAdmobRewardedAd", &M::ShowAdmobRewardedAd);
}

using engine::Log;
using engine::PlayerPrefs;

// Logs the error itself, so callers just return. Only the interstitial and rewarded calls ask it;
// banner calls go ahead without this check.
static bool Offline() {
  if (engine::Network::internetReachability() != engine::NetworkReachability::NotReachable) return false;
  Log::Error("Not Connected to Internet");
  return true;
}

void IAdManager::Awake() {
  if (IAdManager* first = Instance.Get(); first && first != this) {
    // Switching the object off here keeps its ad components from waking, so the duplicate never
    // creates an ad, schedules a request or subscribes to a reward.
    duplicate_ = true;
    Log::Info("IAdManager: duplicate destroyed");
    gameObject()->SetActive(false);
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // Start hands AdsIDS::videoAdGameID to the video network, so the ids have to be loaded by then.
  AdsIDS::LoadOnce();
}

void IAdManager::Start() {
  if (duplicate_) return;
  const engine::Ref<IAdManager> self(this);
  engine::Services::Get().ads().Initialize([self](const engine::InitializationStatus& status) {
    // The status is captured by value, because the callback's reference may be gone when the main
    // thread runs this.
    adcallbacks::OnMain(self, [status](IAdManager&) {
      for (const auto& [name, state] : status)
        Log::Info("Adapter: " + name + (state == engine::AdapterState::Ready ? " is initialized." : " not ready."));
    });
  });
  engine::Services::Get().videoAds().Initialize(AdsIDS::videoAdGameID, AdsIDS::VideoAdTestingOn());
}

// Subscribed while enabled, so a manager switched off and on again still pays rewards.
void IAdManager::OnEnable() {
  if (duplicate_) return;
  const engine::Ref<IAdManager> self(this);
  auto done = [self] {
    if (IAdManager* m = self.Get()) m->RewardedAdDone();
  };
  // Removing before adding keeps one subscription per event, so a repeated enable does not pay a
  // reward twice.
  AdmobRewardedAd::OnRewardedAdCompleted.Remove(this);
  AdmobRewardedAd::OnRewardedAdCompleted.Add(this, done);
  IVideoAds::OnRewardedAdCompleteEvent.Remove(this);
  IVideoAds::OnRewardedAdCompleteEvent.Add(this, done);
}

void IAdManager::OnDisable() {
  AdmobRewardedAd::OnRewardedAdCompleted.Remove(this);
  IVideoAds::OnRewardedAdCompleteEvent.Remove(this);
}

// Only the exact marker counts; any other number stored under "RemoveAds" leaves the ads on.
bool IAdManager::AdsRemoved() { return PlayerPrefs::GetInt("RemoveAds", 0) == RateUsDialog::kMarker; }

// Leaves the left banner as the only top banner: the other two are destroyed even when the left
// one is loaded already or its component is not set. Destroying them also clears their flags, so a
// later show of either makes a new request.
void IAdManager::ShowLeftTopBanner() {
  if (AdsRemoved()) return;
  if (auto* left = leftTopBannerScript.Get(); left && !left->isLeftBannerLoaded) left->ShowLeftTopBanner();
  DestroyRightBannerOnly();
  DestroyCenterBannerOnly();
}

void IAdManager::ShowRightTopBanner() {
  if (AdsRemoved()) return;
  if (auto* right = rightTopBannerScript.Get(); right && !right->isRightBannerLoaded) right->ShowRightopBanner();
  DestroyLeftBannerOnly();
  DestroyCenterBannerOnly();
}

// The side banners go even when the centre one is not allowed: with "IsMMBanner" at 0, this call
// requests nothing and still destroys left and right.
void IAdManager::ShowCenterTopBanner() {
  if (AdsRemoved()) return;
  if (auto* centre = centerTopBannerScript.Get();
      centre && PlayerPrefs::GetInt("IsMMBanner", 0) == 1 && !centre->isCenterBannerLoaded)
    centre->ShowCenteropBanner();
  DestoryLeftAndRightBanners();
}

void IAdManager::HideCenterTopBanner() {
  if (auto* centre = centerTopBannerScript.Get()) centre->HideBanner();
}

void IAdManager::ShowBigBanner(BigBannerEnum corner) {
  // The preference defaults to 0, so no big banner appears until 1 has been stored. The top
  // banners are not touched, as the big one sits in a corner.
  if (AdsRemoved() || PlayerPrefs::GetInt("IsBigBanner", 0) != 1) return;
  if (auto* big = bigBannerScript.Get()) big->ShowBigBanner(corner);
}

void IAdManager::HideBigBanner() {
  if (auto* big = bigBannerScript.Get()) big->HideBanner();
}

// The one show call that keeps both side banners; each is asked for only while its own flag is
// false.
void IAdManager::ShowLeftAndRightBanners() {
  if (AdsRemoved()) return;
  if (auto* right = rightTopBannerScript.Get(); right && !right->isRightBannerLoaded) right->ShowRightopBanner();
  if (auto* left = leftTopBannerScript.Get(); left && !left->isLeftBannerLoaded) left->ShowLeftTopBanner();
  DestroyCenterBannerOnly();
}

// Covers the three top banners only; the big banner stays until DestroyBigBanner is called.
void IAdManager::DestoryAllBanners() {
  DestoryLeftAndRightBanners();
  DestroyCenterBannerOnly();
}

void IAdManager::DestoryLeftAndRightBanners() {
  DestroyLeftBannerOnly();
  DestroyRightBannerOnly();
}

void IAdManager::DestroyBigBanner() {
  if (auto* big = bigBannerScript.Get()) big->DestroyBanner();
}
void IAdManager::DestroyCenterBannerOnly() {
  if (auto* centre = centerTopBannerScript.Get()) centre->DestroyBanner();
}
void IAdManager::DestroyLeftBannerOnly() {
  if (auto* left = leftTopBannerScript.Get()) left->DestroyBanner();
}
void IAdManager::DestroyRightBannerOnly() {
  if (auto* right = rightTopBannerScript.Get()) right->DestroyBanner();
}

// An unset component counts as not loaded.
bool IAdManager::IsLeftBannerLoaded() const {
  auto* left = leftTopBannerScript.Get();
  return left && left->isLeftBannerLoaded;
}
bool IAdManager::IsRightBannerLoaded() const {
  auto* right = rightTopBannerScript.Get();
  return right && right->isRightBannerLoaded;
}

void IAdManager::LoadAdmobInter() {
  if (auto* loader = admobInterstitial.Get()) loader->RequestInterstitial();
}

void IAdManager::ShowAdmobInterstitial() { ShowInterstitialOf(admobInterstitial.Get()); }

void IAdManager::ShowAdmobInterstitialNoMediation() { ShowInterstitialOf(admobInterstitialNoMediation.Get()); }

// Shared by both interstitial loaders. The cheap refusals come first, then the two checks that
// protect the pointers used below. For example, a first call that finds the ad unloaded requests
// it and plays a video if one is ready; a later call, once the load is done, shows the
// interstitial itself.
void IAdManager::ShowInterstitialOf(AdmobInterstitial* loader) {
  if (Offline()) return;
  if (AdsRemoved() || PlayerPrefs::GetInt("IsInterstitial", 0) != 1) return;
  // Before the loader's first request (5 s after start) there is no interstitial to ask.
  if (!loader) {
    Log::Info("Exception    no interstitial loader on the ad manager; nothing is shown");
    return;
  }
  if (!loader->interstitial) {
    Log::Info("Exception    the interstitial has not been requested yet; nothing is shown");
    return;
  }
  if (loader->interstitial->IsLoaded()) {
    loader->ShowAdmobInterstitial();
    Log::Info("Admob  Inter");
    return;
  }
  // This request serves a later call; the current one can only be filled by the video network.
  loader->RequestInterstitial();
  if (auto* video = videoAdScript.Get(); video && video->IsReady()) video->ShowInterstitialAd();
}

void IAdManager::ShowAdmobRewardedAd() {
  if (Offline()) return;
  // The ads-removed marker does not stop rewarded videos: the player asks for them.
  if (PlayerPrefs::GetInt("lsRewarded", 0) != 1) return;
  AdmobRewardedAd* rewarded = admobRewardedScript.Get();
  if (!rewarded) {
    Log::Info("Exception    no rewarded ad on the ad manager; nothing is shown");
    return;
  }
  if (rewarded->IsLoaded()) {
    rewarded->ShowRewardedAd();
    return;
  }
  rewarded->RequestRewardBasedVideo();
  // A reward earned through this video still reaches the game, because IVideoAds raises its own
  // event and OnEnable has tied that to RewardedAdDone as well.
  if (auto* video = videoAdScript.Get(); video && video->IsReady()) video->ShowRewardedVideo();
}

// The meeting point of both networks: listeners of the event cannot tell which one completed the
// ad.
void IAdManager::RewardedAdDone() {
  Log::Info("Rewarded Ad Completed");
  if (OnRewardedAdCompleteEvent.HasSubscribers()) OnRewardedAdCompleteEvent.Raise();
}
