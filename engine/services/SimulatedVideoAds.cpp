/*
 * Runs each placement through a cycle of loading, ready, showing and loading again, reporting
 * every step to the registered listeners. Public calls lock the gate's recursive mutex, change
 * state and post the resulting events through Later, so listeners are not called from inside the
 * caller's own call. The posted work runs under the same gate, which lets it use the object's
 * state without further locking. Nothing loads until Initialize gets a non-empty game id.
 */
#include "engine/services/SimulatedVideoAds.h"

#include <algorithm>

#include "engine/net/Network.h"
#include "engine/runtime/Log.h"
#include "engine/services/AdOverlay.h"

namespace engine {

SimulatedVideoAds::SimulatedVideoAds(SimulatedVideoAdsSettings settings)
    : settings_(std::move(settings)),
      gate_(std::make_shared<CallbackGate>()),
      rng_(settings_.seed),
      thread_(std::make_shared<CallbackThread>()) {}

// Closing the gate comes first, so that no queued work can start while the panels still open are
// taken off the overlay.
SimulatedVideoAds::~SimulatedVideoAds() {
  gate_->Close();
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  for (int id : panels_) AdOverlay::Remove(id);
}

// The task holds its own reference to the gate, so the gate still exists when the work comes due
// after the object's destruction.
void SimulatedVideoAds::Later(float delay, std::function<void()> work) {
  auto gate = gate_;
  thread_->Post(delay, [gate, work = std::move(work)] { gate->Run(work); });
}

// Loops over a copy because a callback may add or remove listeners. The lookup in the live list
// skips one that an earlier callback of the same round removed.
template <class F>
void SimulatedVideoAds::Notify(F&& call) {
  // Runs under the gate (the caller is a Later task): RemoveListener waits for it.
  const auto listeners = listeners_;
  for (VideoAdsListener* l : listeners)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) call(*l);
}

std::string SimulatedVideoAds::Placement(const std::string& id) const {
  return id.empty() ? std::string(kDefaultPlacement) : id;
}

void SimulatedVideoAds::Initialize(const std::string& gameId, bool testMode) {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  if (gameId.empty()) {
    Later(settings_.initDelaySeconds, [this] { Notify([](VideoAdsListener& l) { l.OnError("Invalid game id"); }); });
    return;
  }
  // A repeated call changes nothing, not even testMode_. With the default delays the first
  // placements report after 0.2 + 0.5 = 0.7 seconds.
  if (initialized_) return;
  initialized_ = true;
  testMode_ = testMode;
  for (const auto& p : settings_.placements) LoadPlacement(p, settings_.initDelaySeconds + settings_.loadDelaySeconds);
}

bool SimulatedVideoAds::isInitialized() const {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  return initialized_;
}

// The caller must hold the gate, since ready_ and rng_ are used without a lock. Whether the load
// fills is settled now, not when the delay ends; offline, no random number is drawn. A failed load
// schedules itself again at four times the load delay, 2 seconds by default, until one fills.
void SimulatedVideoAds::LoadPlacement(const std::string& placement, float delay) {
  ready_[placement] = false;
  const bool offline = Network::internetReachability() == NetworkReachability::NotReachable;
  const bool filled = !offline && std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < settings_.fillRate;
  Later(delay, [this, placement, filled] {
    if (!filled) {
      Notify([&](VideoAdsListener& l) { l.OnError("No fill for placement " + placement); });
      LoadPlacement(placement, settings_.loadDelaySeconds * 4);  // the network keeps trying
      return;
    }
    ready_[placement] = true;
    Notify([&](VideoAdsListener& l) { l.OnReady(placement); });
  });
}

void SimulatedVideoAds::AddListener(VideoAdsListener* listener) {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void SimulatedVideoAds::RemoveListener(VideoAdsListener* listener) {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

bool SimulatedVideoAds::IsReady(const std::string& placementId) const {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  auto it = ready_.find(Placement(placementId));
  return initialized_ && it != ready_.end() && it->second;
}

void SimulatedVideoAds::Show(const std::string& placementId) {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  const std::string placement = Placement(placementId);
  auto it = ready_.find(placement);
  // A placement that was never configured has no entry in ready_ and fails like one still loading:
  // OnError first, then OnFinish with Failed.
  if (!initialized_ || it == ready_.end() || !it->second) {
    Later(0.0f, [this, placement] {
      Notify([&](VideoAdsListener& l) { l.OnError("Placement " + placement + " is not ready"); });
      Notify([&](VideoAdsListener& l) { l.OnFinish(placement, ShowResult::Failed); });
    });
    return;
  }
  // Cleared before anything is shown, so a second Show of this placement fails until a reload
  // makes it ready again.
  it->second = false;
  if (std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < settings_.showFailureRate) {
    Later(0.0f, [this, placement] {
      Notify([&](VideoAdsListener& l) { l.OnFinish(placement, ShowResult::Failed); });
      LoadPlacement(placement, settings_.loadDelaySeconds);
    });
    return;
  }
  const bool skippable = std::find(settings_.unskippable.begin(), settings_.unskippable.end(), placement) ==
                         settings_.unskippable.end();
  AdPanel p;
  p.kind = AdPanelKind::VideoAd;
  p.title = std::string(testMode_ ? "Test video ad" : "Video ad") + " (" + placement + ")";
  p.countdownSeconds = settings_.videoSeconds;
  // By default "video" can be closed after 2 seconds, while "rewardedVideo" has to run its full 5.
  p.closableAfterSeconds = skippable ? settings_.skippableAfterSeconds : settings_.videoSeconds;
  Later(0.0f, [this, placement] { Notify([&](VideoAdsListener& l) { l.OnStart(placement); }); });
  auto gate = gate_;
  auto thread = thread_;
  // The handler is built before Open returns the id, so the id travels in a shared cell. It is
  // filled while this call holds the gate's mutex, and the finish work reads it under the gate.
  auto panelId = std::make_shared<int>(0);
  const int panel = AdOverlay::Open(p, [this, gate, thread, placement, panelId](bool watched) {
    // `this` is used under the gate only: once the SDK object is gone the work is dropped.
    thread->Post(0.0f, [this, gate, placement, watched, panelId] {
      gate->Run([&] {
        panels_.erase(std::remove(panels_.begin(), panels_.end(), *panelId), panels_.end());
        Notify([&](VideoAdsListener& l) { l.OnFinish(placement, watched ? ShowResult::Finished : ShowResult::Skipped); });
        LoadPlacement(placement, settings_.loadDelaySeconds);
      });
    });
  });
  *panelId = panel;
  panels_.push_back(panel);
  if (!AdOverlay::interactive()) {
    Log::Info("Simulated video ads: " + p.title + " shown as a placeholder panel");
    // The small margins place the press just after the panel becomes closable: 5.05 seconds when
    // watching to the end, or 2.01 for a skippable ad with the defaults.
    const float at = settings_.headlessWatchesToTheEnd ? settings_.videoSeconds + 0.05f : p.closableAfterSeconds + 0.01f;
    thread_->Post(at, [panel] { AdOverlay::Press(panel); });
  }
}

}  // namespace engine
