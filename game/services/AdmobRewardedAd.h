#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/services/RewardedAd.h"
#include "game/core/GameEvent.h"

// Keeps one rewarded ad of the primary ads network loaded and reports each earned reward.
// The SDK calls back on its own thread; every callback is handed to the main thread before it
// logs, reloads or raises anything.
class AdmobRewardedAd : public engine::Behaviour {
  ENGINE_COMPONENT(AdmobRewardedAd, engine::Behaviour)

 public:
  static constexpr float kFirstRequestDelay = 7.0f;
  // Raised on the main thread at most once for each shown ad, however often the network reports
  // its reward.
  static GameEvent OnRewardedAdCompleted;

  std::shared_ptr<engine::RewardedAd> rewardedAd;

  void Start() override;
  void OnDestroy() override;
  void RequestRewardBasedVideo();
  void ShowRewardedAd();
  bool IsLoaded() const;

 private:
  bool rewardPaid_ = false;  // for the ad shown last
};
