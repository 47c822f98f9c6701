#pragma once
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

// A full-screen video that pays a reward when watched; the same object loads again after each
// show. Callbacks as for BannerView.
class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void(const AdError&)> OnAdFailedToShow;
  std::function<void(const Reward&)> OnUserEarnedReward;
  std::function<void()> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace engine
