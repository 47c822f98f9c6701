#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/services/CallbackGate.h"
#include "engine/services/CallbackThread.h"
#include "engine/services/VideoAdsSdk.h"

namespace engine {

struct SimulatedVideoAdsSettings {
  std::vector<std::string> placements = {VideoAdsSdk::kDefaultPlacement, "rewardedVideo"};
  std::vector<std::string> unskippable = {"rewardedVideo"};  // the close button waits for the end
  float fillRate = 1.0f;
  float initDelaySeconds = 0.2f;
  float loadDelaySeconds = 0.5f;
  float showFailureRate = 0.0f;
  float videoSeconds = 5.0f;
  float skippableAfterSeconds = 2.0f;
  bool headlessWatchesToTheEnd = true;  // false: the headless viewer skips as soon as it may
  uint32_t seed = 1;
};

// A video-ad network that behaves like the real one: after initialising, each placement gets
// ready (by the fill rate) after a delay; a show plays a counting-down placeholder panel and
// reports Finished, Skipped or Failed; the placement then loads again. Callbacks arrive on the
// simulation's own thread.
class SimulatedVideoAds : public VideoAdsSdk {
 public:
  explicit SimulatedVideoAds(SimulatedVideoAdsSettings settings = {});
  ~SimulatedVideoAds() override;

  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override;
  void AddListener(VideoAdsListener* listener) override;
  void RemoveListener(VideoAdsListener* listener) override;
  bool IsReady(const std::string& placementId = "") const override;
  void Show(const std::string& placementId = "") override;

 private:
  std::string Placement(const std::string& id) const;
  void LoadPlacement(const std::string& placement, float delay);
  template <class F>
  void Notify(F&& call);
  void Later(float delay, std::function<void()> work);

  const SimulatedVideoAdsSettings settings_;
  std::shared_ptr<CallbackGate> gate_;  // guards everything below, and the listeners' calls
  std::vector<VideoAdsListener*> listeners_;
  std::map<std::string, bool> ready_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::vector<int> panels_;  // open on the overlay
  std::mt19937 rng_;
  // Shared with the overlay's press handlers, which may run after this SDK object is gone.
  std::shared_ptr<CallbackThread> thread_;
};

}  // namespace engine
