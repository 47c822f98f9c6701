#pragma once
#include <memory>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/services/InterstitialAd.h"

// Keeps one interstitial of the primary network (the mediated ad unit) loaded: the first request
// 5 s after start, the next one as each shown interstitial closes.
class AdmobInterstitial : public engine::Behaviour {
  ENGINE_COMPONENT(AdmobInterstitial, engine::Behaviour)

 public:
  static constexpr float kFirstRequestDelay = 5.0f;

  std::shared_ptr<engine::InterstitialAd> interstitial;  // null until the first request

  void Start() override;
  void OnDestroy() override;
  void RequestInterstitial();
  void ShowAdmobInterstitial();

 protected:
  virtual const std::string& AdUnit() const;
};
