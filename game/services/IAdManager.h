#pragma once
#include "engine/object/Behaviour.h"
#include "game/core/GameEvent.h"
#include "game/services/AdmobInterstitial.h"
#include "game/services/AdmobInterstitialNoMed.h"
#include "game/services/AdmobRewardedAd.h"
#include "game/services/BigBanner.h"
#include "game/services/BigBannerEnum.h"
#include "game/services/CenterTopBannerScript.h"
#include "game/services/IVideoAds.h"
#include "game/services/LeftTopBannerScript.h"
#include "game/services/RightTopBannerScript.h"

// The one entry point through which the game shows ads; it survives scene loads. It owns the ad
// components on its own object, starts both ad networks, applies the switches of the
// preferences store (written by the remote configuration) and turns the reward callbacks of both
// networks into one event.
//
// There is one manager: the first one made stays and a later one (the menu scene brings one on
// every visit) destroys itself before any of its ads starts.
class IAdManager : public engine::Behaviour {
  ENGINE_COMPONENT(IAdManager, engine::Behaviour)

 public:
  using BigBannerEnum = ::BigBannerEnum;

  static engine::Ref<IAdManager> Instance;
  // Raised on the main thread once for each completed rewarded ad of either network.
  static GameEvent OnRewardedAdCompleteEvent;

  engine::Ref<LeftTopBannerScript> leftTopBannerScript;
  engine::Ref<RightTopBannerScript> rightTopBannerScript;
  engine::Ref<CenterTopBannerScript> centerTopBannerScript;
  engine::Ref<BigBanner> bigBannerScript;
  engine::Ref<AdmobInterstitial> admobInterstitial;
  engine::Ref<AdmobInterstitialNoMed> admobInterstitialNoMediation;
  engine::Ref<AdmobRewardedAd> admobRewardedScript;
  engine::Ref<IVideoAds> videoAdScript;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // "RemoveAds" holds the ads-removed marker: no banners and no interstitials.
  static bool AdsRemoved();

  void ShowLeftTopBanner();
  void ShowRightTopBanner();
  void ShowCenterTopBanner();
  void HideCenterTopBanner();
  void ShowBigBanner(BigBannerEnum corner);
  void HideBigBanner();
  void ShowLeftAndRightBanners();
  void DestoryAllBanners();
  void DestoryLeftAndRightBanners();
  void DestroyBigBanner();
  void DestroyCenterBannerOnly();
  void DestroyLeftBannerOnly();
  void DestroyRightBannerOnly();
  bool IsLeftBannerLoaded() const;
  bool IsRightBannerLoaded() const;
  void LoadAdmobInter();
  void ShowAdmobInterstitial();
  void ShowAdmobInterstitialNoMediation();
  void ShowAdmobRewardedAd();
  void RewardedAdDone();

 private:
  void ShowInterstitialOf(AdmobInterstitial* loader);
  bool duplicate_ = false;
};
