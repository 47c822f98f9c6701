/*
 * Shows videos of the second ad network and turns its finish callback into a game event. Start
 * registers the object as a listener and OnDestroy takes it off again; between the two, OnFinish
 * may arrive on the network's thread. Both show methods check readiness first and only log when
 * there is nothing to play.
 */
#include "game/services/IVideoAds.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"

GameEvent IVideoAds::OnRewardedAdCompleteEvent;

ENGINE_REGISTER(IVideoAds) {
  t.Method("ShowInterstitialAd", &IVideoAds::ShowInterstitialAd).Method("ShowRewardedVideo", &IVideoAds::ShowRewardedVideo);
}

void IVideoAds::Start() {
  // Set before AddListener, because OnFinish copies it on another thread as soon as the network
  // can call.
  self_ = this;
  listeningTo_ = &engine::Services::Get().videoAds();
  listeningTo_->AddListener(this);
}

void IVideoAds::OnDestroy() {
  // After RemoveListener returns the network calls this object no more.
  if (listeningTo_) listeningTo_->RemoveListener(this);
  listeningTo_ = nullptr;
}

bool IVideoAds::IsReady() const { return engine::Services::Get().videoAds().IsReady(); }

void IVideoAds::ShowInterstitialAd() {
  auto& sdk = engine::Services::Get().videoAds();
  if (sdk.IsReady())
    sdk.Show();
  else
    engine::Log::Info("Interstitial ad not ready at the moment! Please try again later!");
}

void IVideoAds::ShowRewardedVideo() {
  auto& sdk = engine::Services::Get().videoAds();
  // Asks about the rewarded placement by name, since IsReady without an argument answers for the
  // default one.
  if (sdk.IsReady(kRewardedPlacement))
    sdk.Show(kRewardedPlacement);
  else
    engine::Log::Info("Rewarded video is not ready at the moment! Please try again later!");
}

// On the network's thread: everything waits for the main thread.
void IVideoAds::OnFinish(const std::string&, engine::ShowResult result) {
  // A skipped video ends here, with no reward and no log line; an error goes on to the warning
  // below.
  if (result == engine::ShowResult::Skipped) return;
  adcallbacks::OnMain(self_, [result](IVideoAds&) {
    if (result == engine::ShowResult::Finished)
      OnRewardedAdCompleteEvent.Raise();
    else
      engine::Log::Warning("The ad did not finish due to an error.");
  });
}
