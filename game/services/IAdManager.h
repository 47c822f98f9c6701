#pragma once
#include "engine/object/Behaviour.h"
#include "game/core/GameEvent.h"
#include "game/services/AdmobRewardedAd.h"

// The one entry point through which the game shows ads; it survives scene loads. So far it
// serves the menu's rewarded video: the primary network's rewarded ad turned into one reward
// event. The banners, the interstitials and the video network's fallback come with the ad
// placements.
class IAdManager : public engine::Behaviour {
  ENGINE_COMPONENT(IAdManager, engine::Behaviour)

 public:
  // The manager created last.
  static engine::Ref<IAdManager> Instance;
  // Raised on the main thread once for each completed rewarded ad.
  static GameEvent OnRewardedAdCompleteEvent;

  engine::Ref<AdmobRewardedAd> admobRewardedScript;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void ShowAdmobRewardedAd();
  void RewardedAdDone();
};
