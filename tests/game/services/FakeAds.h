/*
 * Stands in for the ad network and the video network, recording what the game asks of them.
 * Nothing happens by itself: loading only counts, showing only counts or records a name, and a
 * test decides when an ad is loaded, earns a reward or closes. FakeAds shares ownership of each ad
 * it hands out, so a test can still read an ad's counters after the game has destroyed it.
 * Callbacks are meant to go through FromSdkThread, and the test then runs a frame to let the game
 * act on them.
 */
#pragma once
// Ad networks under the test's hand: every object the game makes is kept, and the test fires
// its callbacks, from a thread of its own as a real SDK would.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/AdsSdk.h"
#include "engine/services/VideoAdsSdk.h"

namespace adstest {

// Runs `call` on another thread and waits for it to return.
inline void FromSdkThread(const std::function<void()>& call) {
  // Joining makes whatever the call wrote visible to the test thread, so the plain counters need
  // no lock. The call must not wait for the main thread, which is blocked here until it returns.
  std::thread t(call);
  t.join();
}

// Destroy only sets a flag, so the callbacks can still be fired afterwards, as the late-report
// tests need. ToString carries the unit, which lets a test recognise this view in the log.
struct FakeBanner : engine::BannerView {
  std::string unit;
  engine::AdSize size = engine::AdSize::Banner;
  engine::AdPosition position = engine::AdPosition::Top;
  int loads = 0, shows = 0, hides = 0;
  bool destroyed = false;
  void LoadAd(const engine::AdRequest&) override { ++loads; }
  void Show() override { ++shows; }
  void Hide() override { ++hides; }
  void Destroy() override { destroyed = true; }
  std::string ToString() const override { return "FakeBanner(" + unit + ")"; }
};

// LoadAd leaves loaded alone: the ad counts as still loading until the test sets the flag, and
// Show does not clear it.
struct FakeInterstitial : engine::InterstitialAd {
  std::string unit;
  bool loaded = false, destroyed = false;
  int loads = 0, shows = 0;
  void LoadAd(const engine::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }
  std::string ToString() const override { return "FakeInterstitial(" + unit + ")"; }
};

// Show does not pay. The test fires OnUserEarnedReward itself, as often as it likes, and that is
// how a double report is produced.
struct FakeRewarded : engine::RewardedAd {
  std::string unit;
  bool loaded = false, destroyed = false;
  int loads = 0, shows = 0;
  void LoadAd(const engine::AdRequest&) override { ++loads; }
  bool IsLoaded() const override { return loaded; }
  void Show() override { ++shows; }
  void Destroy() override { destroyed = true; }
  std::string ToString() const override { return "FakeRewarded(" + unit + ")"; }
};

class FakeAds : public engine::AdsSdk {
 public:
  void Initialize(std::function<void(const engine::InitializationStatus&)> onComplete) override {
    ++initializations;
    // Kept rather than called, so the test chooses the moment and the thread on which start-up
    // completes.
    initialized = std::move(onComplete);
  }
  std::shared_ptr<engine::BannerView> CreateBanner(const std::string& unit, engine::AdSize size, engine::AdPosition position) override {
    auto b = std::make_shared<FakeBanner>();
    b->unit = unit;
    b->size = size;
    b->position = position;
    // The list and the game hold the same object, so a flag set through the list is what the game
    // sees.
    banners.push_back(b);
    return b;
  }
  std::shared_ptr<engine::InterstitialAd> CreateInterstitial(const std::string& unit) override {
    auto i = std::make_shared<FakeInterstitial>();
    i->unit = unit;
    interstitials.push_back(i);
    return i;
  }
  std::shared_ptr<engine::RewardedAd> CreateRewarded(const std::string& unit) override {
    auto r = std::make_shared<FakeRewarded>();
    r->unit = unit;
    rewardeds.push_back(r);
    return r;
  }
  // The banners made for `unit`, oldest first.
  std::vector<std::shared_ptr<FakeBanner>> BannersOf(const std::string& unit) const {
    std::vector<std::shared_ptr<FakeBanner>> out;
    for (const auto& b : banners)
      if (b->unit == unit) out.push_back(b);
    return out;
  }

  int initializations = 0;
  std::function<void(const engine::InitializationStatus&)> initialized;
  std::vector<std::shared_ptr<FakeBanner>> banners;
  std::vector<std::shared_ptr<FakeInterstitial>> interstitials;
  std::vector<std::shared_ptr<FakeRewarded>> rewardeds;
};

// Listeners are raw pointers that are not owned, so each must be removed before it is destroyed.
// The mutex guards only that list, because Finish may run on another thread; the other fields are
// set while no second thread is running.
class FakeVideoAds : public engine::VideoAdsSdk {
 public:
  void Initialize(const std::string& id, bool test) override {
    gameId = id;
    testMode = test;
    initialized = true;
  }
  bool isInitialized() const override { return initialized; }
  void AddListener(engine::VideoAdsListener* l) override {
    std::lock_guard<std::mutex> lock(mutex);
    listeners.push_back(l);
  }
  void RemoveListener(engine::VideoAdsListener* l) override {
    std::lock_guard<std::mutex> lock(mutex);
    // Takes out every entry equal to l, so a listener added twice is gone after one call.
    std::erase(listeners, l);
  }
  bool IsReady(const std::string& placement = "") const override {
    // A call that names no placement means the default one, and a placement the test never
    // mentioned counts as not ready.
    auto it = ready.find(placement.empty() ? kDefaultPlacement : placement);
    return it != ready.end() && it->second;
  }
  // Does not ask whether the placement is ready and does not end the video; a test calls Finish
  // for that.
  void Show(const std::string& placement = "") override { shown.push_back(placement.empty() ? kDefaultPlacement : placement); }
  // What the network tells its listeners when a video ends (on the caller's thread).
  void Finish(const std::string& placement, engine::ShowResult result) {
    // The lock is held while the listeners run and is not recursive, so OnFinish must not add or
    // remove a listener.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto* l : listeners) l->OnFinish(placement, result);
  }

  std::string gameId;
  bool testMode = false, initialized = false;
  std::map<std::string, bool> ready;
  std::vector<std::string> shown;
  std::mutex mutex;
  std::vector<engine::VideoAdsListener*> listeners;
};

}  // namespace adstest
