/*
 * Simulates banner, interstitial and rewarded ads with timers, seeded random draws and overlay
 * panels. SimulatedAds hands out ad objects that share one Core with the settings, generator and
 * callback thread. A load is decided in the call itself and reported later on that thread; panel
 * presses are reposted there too. Each ad object has its own gate, whose mutex guards the object's
 * state and whose closing stops queued work. Full-screen ads need a new load after each show; a
 * banner keeps its panel until it is destroyed.
 */
#include "engine/services/SimulatedAds.h"

#include <mutex>
#include <random>

#include "engine/net/Network.h"
#include "engine/runtime/Log.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/CallbackGate.h"
#include "engine/services/CallbackThread.h"

namespace engine {

// Shared by the SDK object and the ads it creates, so the thread and the generator last at least
// as long as the last of them. `settings` precedes `rng`, which is seeded from it; `thread` comes
// last and is therefore destroyed first, while the other members still exist.
struct SimulatedAds::Core {
  explicit Core(SimulatedAdsSettings s) : settings(std::move(s)), rng(settings.seed) {}
  bool Draw(float chance) {
    // Each ad holds only its own gate's mutex, so the shared generator needs a separate one.
    std::lock_guard<std::mutex> lock(rngMutex);
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(rng) < chance;
  }
  const SimulatedAdsSettings settings;
  std::mutex rngMutex;
  std::mt19937 rng;
  CallbackThread thread;
};

namespace {

using Core = SimulatedAds::Core;

template <class F, class... A>
void Call(const F& callback, const A&... args) {
  F copy = callback;  // the callback may replace or destroy the original while it runs
  if (copy) copy(args...);
}

// What every simulated ad object shares: the SDK thread, the gate that stops callbacks once the
// object is destroyed, and the one panel it may have on screen.
class SimObject {
 protected:
  SimObject(std::shared_ptr<Core> core, std::string unit, const char* kind)
      : core_(std::move(core)), gate_(std::make_shared<CallbackGate>()), unit_(std::move(unit)), kind_(kind) {}

  // Runs `work` on the SDK thread after `delay` seconds unless the object is destroyed by then.
  void Later(float delay, std::function<void()> work) {
    // The closure owns a share of the gate, so it can still ask it after the object is gone;
    // `work` may use `this` because a closed gate does not run it.
    auto gate = gate_;
    core_->thread.Post(delay, [gate, work = std::move(work)] { gate->Run(work); });
  }
  // Decides a load now (in call order, so seeded runs repeat) and reports it after the delay.
  void StartLoad(std::function<void()> loaded, std::function<void(const AdError&)> failed) {
    // Callers hold the object's mutex. With two loads in a row the numbers are 1 and 2: when the
    // first report comes due, loadSeq_ is already 2, so it returns silently and only the second
    // load calls back.
    const int seq = ++loadSeq_;
    AdError error;
    bool filled = false;
    // An empty id or a missing network fails before the draw, so such loads leave the random
    // sequence where it was.
    if (unit_.empty()) {
      error = {AdError::kInvalidRequest, "Invalid request: empty ad unit id"};
    } else if (Network::internetReachability() == NetworkReachability::NotReachable) {
      error = {AdError::kNetworkError, "Network error"};
    } else if (core_->Draw(core_->settings.fillRate)) {
      filled = true;
    } else {
      error = {AdError::kNoFill, "No fill"};
    }
    Later(core_->settings.loadDelaySeconds, [this, seq, filled, error, loaded, failed] {
      if (seq != loadSeq_) return;  // a newer load replaced this one
      if (filled)
        loaded();
      else
        failed(error);
    });
  }
  void Shut() {
    // The gate closes first, so queued work is refused before the panel goes. Setting panel_ to 0
    // leaves a second call nothing to remove, as when Destroy() is followed by the destructor.
    gate_->Close();
    std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
    if (panel_) AdOverlay::Remove(panel_);
    panel_ = 0;
  }
  // The headless viewer presses the panel's button after `seconds`.
  void AutoPress(int panel, float seconds) {
    if (AdOverlay::interactive()) return;
    core_->thread.Post(seconds, [panel] { AdOverlay::Press(panel); });
  }
  std::string Describe() const { return "Simulated" + std::string(kind_) + "(" + unit_ + ")"; }
  std::recursive_mutex& mutex() const { return gate_->mutex(); }

  std::shared_ptr<Core> core_;
  std::shared_ptr<CallbackGate> gate_;
  const std::string unit_;
  const char* kind_;
  int loadSeq_ = 0;
  int panel_ = 0;
};

class SimBanner : public BannerView, private SimObject {
 public:
  SimBanner(std::shared_ptr<Core> core, std::string unit, AdSize size, AdPosition position)
      : SimObject(std::move(core), std::move(unit), "Banner"), size_(size), position_(position) {}
  // Each concrete class shuts itself in its own destructor, while the callback members of its base
  // still exist.
  ~SimBanner() override { Shut(); }

  void LoadAd(const AdRequest&) override {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    if (gate_->closed()) return;
    StartLoad(
        [this] {
          if (!panel_) OpenPanel();
          Call(OnAdLoaded);
        },
        [this](const AdError& e) { Call(OnAdFailedToLoad, e); });
  }
  void Show() override {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    hidden_ = false;
    if (panel_) AdOverlay::SetVisible(panel_, true);
  }
  void Hide() override {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    hidden_ = true;
    if (panel_) AdOverlay::SetVisible(panel_, false);
  }
  void Destroy() override { Shut(); }
  std::string ToString() const override { return Describe(); }

 private:
  void OpenPanel() {
    AdPanel p;
    p.kind = AdPanelKind::Banner;
    p.title = "Banner ad (" + unit_ + ")";
    p.size = size_;
    p.position = position_;
    // Hide() before the first load has no panel to change, so its choice is applied here.
    p.visible = !hidden_;
    auto gate = gate_;
    auto core = core_;
    // A tap opens the ad; coming back from it closes it. `this` is used under the gate only.
    panel_ = AdOverlay::Open(p, [this, gate, core](bool) {
      // Reposting keeps the user callbacks off the thread that pressed the panel. The close is
      // posted from the opening's own work item, so it comes at least 0.1 seconds after it.
      core->thread.Post(0.0f, [this, gate, core] {
        gate->Run([this] { Call(OnAdOpening); });
        core->thread.Post(0.1f, [this, gate] { gate->Run([this] { Call(OnAdClosed); }); });
      });
    });
  }
  const AdSize size_;
  const AdPosition position_;
  bool hidden_ = false;
};

// Interstitial and rewarded ads: load, show once on a full-screen panel, load again.
class SimFullScreen : protected SimObject {
 protected:
  // Runs from Idle through Loading and Loaded to Showing and back to Idle; a failed load or a
  // failed show also returns to Idle.
  enum class State { Idle, Loading, Loaded, Showing };
  SimFullScreen(std::shared_ptr<Core> core, std::string unit, const char* kind)
      : SimObject(std::move(core), std::move(unit), kind) {}

  void Load(std::function<void()> onLoaded, std::function<void(const AdError&)> onFailed) {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    // While an ad is showing, a load is ignored without a callback, so no load report can
    // overwrite Showing. Loading over a Loaded ad gives that ad up.
    if (gate_->closed() || state_ == State::Showing) return;
    state_ = State::Loading;
    StartLoad(
        [this, onLoaded] {
          // The state changes before the callback, so IsLoaded() is already true inside OnAdLoaded
          // and Show() may be called there.
          state_ = State::Loaded;
          onLoaded();
        },
        [this, onFailed](const AdError& e) {
          state_ = State::Idle;
          onFailed(e);
        });
  }
  bool Loaded() const {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    return state_ == State::Loaded && !gate_->closed();
  }
  // Puts the panel up; `closed(countdownDone)` runs on the SDK thread when its button is pressed.
  void Present(AdPanelKind kind, float countdown, float watchSeconds, std::function<void(bool)> closed) {
    state_ = State::Showing;
    AdPanel p;
    p.kind = kind;
    p.title = (kind == AdPanelKind::Rewarded ? "Rewarded video (" : "Interstitial ad (") + unit_ + ")";
    p.countdownSeconds = countdown;
    auto gate = gate_;
    auto core = core_;
    panel_ = AdOverlay::Open(p, [this, gate, core, closed](bool done) {
      core->thread.Post(0.0f, [this, gate, closed, done] {
        gate->Run([this, closed, done] {
          // Both fields are reset before `closed` runs, so an OnAdClosed handler can call LoadAd()
          // at once without being refused as Showing.
          panel_ = 0;
          state_ = State::Idle;
          closed(done);
        });
      });
    });
    if (!AdOverlay::interactive()) Log::Info("Simulated ads: " + p.title + " shown as a placeholder panel");
    AutoPress(panel_, watchSeconds);
  }
  State state_ = State::Idle;
};

class SimInterstitial : public InterstitialAd, private SimFullScreen {
 public:
  SimInterstitial(std::shared_ptr<Core> core, std::string unit)
      : SimFullScreen(std::move(core), std::move(unit), "Interstitial") {}
  ~SimInterstitial() override { Shut(); }

  void LoadAd(const AdRequest&) override {
    Load([this] { Call(OnAdLoaded); }, [this](const AdError& e) { Call(OnAdFailedToLoad, e); });
  }
  bool IsLoaded() const override { return Loaded(); }
  void Show() override {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    if (state_ != State::Loaded || gate_->closed()) {
      Log::Warning("Simulated ads: " + Describe() + " shown before it loaded; nothing is shown");
      return;
    }
    Later(0.0f, [this] { Call(OnAdOpening); });
    const float seconds = core_->settings.interstitialSeconds;
    Present(AdPanelKind::Interstitial, 0.0f, seconds, [this](bool) { Call(OnAdClosed); });
  }
  void Destroy() override { Shut(); }
  std::string ToString() const override { return Describe(); }
};

class SimRewarded : public RewardedAd, private SimFullScreen {
 public:
  SimRewarded(std::shared_ptr<Core> core, std::string unit) : SimFullScreen(std::move(core), std::move(unit), "Rewarded") {}
  ~SimRewarded() override { Shut(); }

  void LoadAd(const AdRequest&) override {
    Load([this] { Call(OnAdLoaded); }, [this](const AdError& e) { Call(OnAdFailedToLoad, e); });
  }
  bool IsLoaded() const override { return Loaded(); }
  void Show() override {
    std::lock_guard<std::recursive_mutex> lock(mutex());
    if (gate_->closed()) return;
    if (state_ != State::Loaded) {
      Later(0.0f, [this] { Call(OnAdFailedToShow, AdError{AdError::kNotReady, "Ad not ready"}); });
      return;
    }
    // This takes a number from the same generator as the loads, even with a failure rate of 0, so
    // each show of a loaded rewarded ad shifts the later fill results of a seeded run. A failed
    // show uses up the ad.
    if (core_->Draw(core_->settings.showFailureRate)) {
      state_ = State::Idle;
      Later(0.0f, [this] { Call(OnAdFailedToShow, AdError{AdError::kInternalError, "Simulated show failure"}); });
      return;
    }
    Later(0.0f, [this] { Call(OnAdOpening); });
    const auto& s = core_->settings;
    // With the default countdown of 5 seconds the headless viewer presses after 5.05, when the
    // countdown is done and the reward is paid, or after 2.5, when the press brings only
    // OnAdClosed.
    const float watch = s.headlessWatchesToTheEnd ? s.rewardedCountdownSeconds + 0.05f : s.rewardedCountdownSeconds / 2;
    const Reward reward{s.rewardType, s.rewardAmount};
    Present(AdPanelKind::Rewarded, s.rewardedCountdownSeconds, watch, [this, reward](bool watched) {
      if (watched) Call(OnUserEarnedReward, reward);
      Call(OnAdClosed);
    });
  }
  void Destroy() override { Shut(); }
  std::string ToString() const override { return Describe(); }
};

}  // namespace

SimulatedAds::SimulatedAds(SimulatedAdsSettings settings)
    : core_(std::make_shared<Core>(std::move(settings))), gate_(std::make_shared<CallbackGate>()) {}

// Only the Initialize() callback is stopped here; ads already created hold the Core themselves and
// keep working.
SimulatedAds::~SimulatedAds() { gate_->Close(); }

void SimulatedAds::Initialize(std::function<void(const InitializationStatus&)> onComplete) {
  InitializationStatus status;
  for (const auto& a : core_->settings.adapters) status[a] = AdapterState::Ready;
  auto gate = gate_;
  core_->thread.Post(core_->settings.initDelaySeconds, [gate, status, onComplete] {
    gate->Run([&] { Call(onComplete, status); });
  });
}

std::shared_ptr<BannerView> SimulatedAds::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
  return std::make_shared<SimBanner>(core_, adUnitId, size, position);
}

std::shared_ptr<InterstitialAd> SimulatedAds::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<SimInterstitial>(core_, adUnitId);
}

std::shared_ptr<RewardedAd> SimulatedAds::CreateRewarded(const std::string& adUnitId) {
  return std::make_shared<SimRewarded>(core_, adUnitId);
}

}  // namespace engine
