#pragma once
#include "engine/object/Behaviour.h"
#include "engine/services/VideoAdsSdk.h"
#include "game/core/GameEvent.h"

// A thin wrapper of the second, video-ad network: its default placement for interstitial video
// and "rewardedVideo" for rewarded video. It listens to the network from its start until it is
// destroyed; the network's events reach the game on the main thread.
class IVideoAds : public engine::Behaviour, private engine::VideoAdsListener {
  ENGINE_COMPONENT(IVideoAds, engine::Behaviour)

 public:
  static constexpr const char* kRewardedPlacement = "rewardedVideo";
  // Raised for every video watched to its end, whatever the placement.
  static GameEvent OnRewardedAdCompleteEvent;

  void Start() override;
  void OnDestroy() override;
  bool IsReady() const;
  void ShowInterstitialAd();
  void ShowRewardedVideo();

 private:
  void OnFinish(const std::string& placementId, engine::ShowResult result) override;
  engine::VideoAdsSdk* listeningTo_ = nullptr;
  engine::Ref<IVideoAds> self_;  // made on the main thread, copied on the network's
};
