#pragma once
#include "game/services/AdmobInterstitial.h"

// The same loader for the interstitial ad unit served without mediation.
class AdmobInterstitialNoMed : public AdmobInterstitial {
  ENGINE_COMPONENT(AdmobInterstitialNoMed, AdmobInterstitial)

 protected:
  const std::string& AdUnit() const override;
};
