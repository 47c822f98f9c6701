/*
 * Builds a new SDK interstitial for each request and turns its callbacks into main-thread work.
 * Start schedules the first request, ShowAdmobInterstitial shows whatever object the last request
 * left, and the close callback requests again, which keeps the cycle going. OnDestroy ends it by
 * destroying the object.
 */
#include "game/services/AdmobInterstitial.h"

#include <exception>

#include "engine/net/Network.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(AdmobInterstitial) {
  t.Method("RequestInterstitial", &AdmobInterstitial::RequestInterstitial)
      .Method("ShowAdmobInterstitial", &AdmobInterstitial::ShowAdmobInterstitial);
}

using engine::Log;

// The one point where a subclass differs: RequestInterstitial asks for the unit through this
// virtual call.
const std::string& AdmobInterstitial::AdUnit() const { return AdsIDS::interstitialAdIDMediation; }

void AdmobInterstitial::Start() { Invoke(&AdmobInterstitial::RequestInterstitial, kFirstRequestDelay); }

void AdmobInterstitial::OnDestroy() {
  if (interstitial) interstitial->Destroy();
  interstitial.reset();
}

void AdmobInterstitial::ShowAdmobInterstitial() {
  Log::Info("Is Inter Null    " + adcallbacks::TextOf(interstitial));
  if (interstitial) interstitial->Show();
}

void AdmobInterstitial::RequestInterstitial() {
  // Being offline returns before anything is touched, so an interstitial from an earlier request
  // stays in place.
  if (engine::Network::internetReachability() == engine::NetworkReachability::NotReachable) {
    Log::Error("Not Connected to Internet");
    return;
  }
  try {
    AdsIDS::LoadOnce();
    // The previous object is dropped; destroying it first stops its callbacks.
    if (interstitial) interstitial->Destroy();
    interstitial = engine::Services::Get().ads().CreateInterstitial(AdUnit());
    // The callbacks hold this reference instead of a bare this, so work that runs late can check
    // whether the component still exists.
    const engine::Ref<AdmobInterstitial> self(this);
    interstitial->OnAdLoaded = [self] {
      adcallbacks::OnMain(self, [](AdmobInterstitial&) { Log::Info("Interstitial HandleAdLoaded event received"); });
    };
    interstitial->OnAdFailedToLoad = [self](const engine::AdError& e) {
      // Turned into text here because the error is passed by reference and the posted work runs
      // after this callback may have returned.
      const std::string text = e.ToString();
      adcallbacks::OnMain(self, [text](AdmobInterstitial&) { Log::Info("HandleFailedToReceiveAd event received with message: " + text); });
    };
    interstitial->OnAdOpening = [self] {
      adcallbacks::OnMain(self, [](AdmobInterstitial&) { Log::Info("HandleAdOpened event received"); });
    };
    interstitial->OnAdClosed = [self] {
      adcallbacks::OnMain(self, [](AdmobInterstitial& loader) {
        Log::Info("HandleAdClosed event received");
        // Runs from the main-thread queue, so the closed ad isn't destroyed from inside its own
        // callback.
        loader.RequestInterstitial();
      });
    };
    interstitial->LoadAd(engine::AdRequest{});
  } catch (const std::exception&) {
    // A request that the SDK refuses waits for the next show request.
  }
}
