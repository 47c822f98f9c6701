#pragma once
#include "engine/object/Behaviour.h"

// A testers' screen for ads (kept out of the shipped build list): two buttons ask for an
// interstitial and a rewarded video, and each completed reward is logged.
class AdsTestingScript : public engine::Behaviour {
  ENGINE_COMPONENT(AdsTestingScript, engine::Behaviour)

 public:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void ShowAdmobInter();
  void ShowRewardedAd();
};
