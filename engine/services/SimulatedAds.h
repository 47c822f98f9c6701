#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdsSdk.h"

namespace engine {

class CallbackGate;

struct SimulatedAdsSettings {
  float fillRate = 1.0f;  // share of loads that get an ad
  float initDelaySeconds = 0.2f;
  float loadDelaySeconds = 0.5f;
  float showFailureRate = 0.0f;  // share of rewarded shows that fail to show
  float interstitialSeconds = 3.0f;  // how long the headless viewer looks at an interstitial
  float rewardedCountdownSeconds = 5.0f;  // a rewarded video pays once this has run out
  bool headlessWatchesToTheEnd = true;    // false: the headless viewer closes videos halfway
  std::string rewardType = "Reward";
  double rewardAmount = 1;
  std::vector<std::string> adapters = {"SimulatedNetwork"};
  uint32_t seed = 1;  // fill and failure draws follow the order of the calls
};

// An ads SDK that behaves like the real one without a network: loads succeed or fail after a
// delay by the fill rate (and always fail while the network setting says offline), shows put a
// placeholder panel on the AdOverlay, and every callback arrives on the simulation's own thread.
class SimulatedAds : public AdsSdk {
 public:
  explicit SimulatedAds(SimulatedAdsSettings settings = {});
  ~SimulatedAds() override;

  void Initialize(std::function<void(const InitializationStatus&)> onComplete) override;
  std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
  std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  std::shared_ptr<RewardedAd> CreateRewarded(const std::string& adUnitId) override;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  std::shared_ptr<CallbackGate> gate_;  // stops the initialisation callback with the SDK
};

}  // namespace engine
