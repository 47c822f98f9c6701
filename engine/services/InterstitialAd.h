#pragma once
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

// A full-screen ad, loaded once and shown once. Callbacks as for BannerView.
class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  std::function<void()> OnAdLoaded;
  std::function<void(const AdError&)> OnAdFailedToLoad;
  std::function<void()> OnAdOpening;
  std::function<void()> OnAdClosed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  virtual std::string ToString() const = 0;
};

}  // namespace engine
