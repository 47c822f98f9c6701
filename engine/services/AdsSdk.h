#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/services/AdTypes.h"
#include "engine/services/BannerView.h"
#include "engine/services/InterstitialAd.h"
#include "engine/services/RewardedAd.h"

namespace engine {

// The primary mobile ads SDK as the game uses it.
class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  // The callback arrives on the SDK's thread with each mediation adapter's state.
  virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) = 0;
};

}  // namespace engine
