#pragma once
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

// One banner of the ads SDK. Callbacks are set before LoadAd and arrive on the SDK's thread;
// none runs once Destroy() has returned.
class BannerView {
 public:
  virtual ~BannerView() = default;
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;  // the player tapped it
  std::function<void()> OnAdClosed;   // the player came back from it

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace engine
