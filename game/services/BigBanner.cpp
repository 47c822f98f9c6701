/*
 * Requests, shows, hides and destroys one medium-rectangle ad view, with bannerViewBig as the only
 * state. A null pointer means the next show has to request a view; an existing one is shown again
 * without a new load. Hiding keeps the view, while destroying clears the pointer. Ad events go
 * through adcallbacks::OnMain and only write log lines, so even a failed load leaves the view in
 * place.
 */
#include "game/services/BigBanner.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(BigBanner) {
  t.Method("HideBanner", &BigBanner::HideBanner).Method("DestroyBanner", &BigBanner::DestroyBanner);
}

using engine::Log;

// LeftBottom (0) and any value outside the enum take the default branch and give BottomLeft;
// RightTop (3) gives TopRight.
static engine::AdPosition CornerOf(BigBannerEnum settings) {
  switch (settings) {
    case BigBannerEnum::RightBottom: return engine::AdPosition::BottomRight;
    case BigBannerEnum::LeftTop: return engine::AdPosition::TopLeft;
    case BigBannerEnum::RightTop: return engine::AdPosition::TopRight;
    default: return engine::AdPosition::BottomLeft;
  }
}

void BigBanner::ShowBigBanner(BigBannerEnum settings) {
  Log::Info("Big View  " + adcallbacks::TextOf(bannerViewBig));
  if (bannerViewBig)
    bannerViewBig->Show();
  else
    RequestBanner(settings);
}

void BigBanner::HideBanner() {
  Log::Info("Hiding Big Banner");
  if (!bannerViewBig) return;
  bannerViewBig->Hide();
  Log::Info("Hided Big Banner");
}

void BigBanner::DestroyBanner() {
  Log::Info("Destroying Big Banner");
  if (!bannerViewBig) return;
  bannerViewBig->Destroy();
  // With the pointer null, the next ShowBigBanner makes a new view, and only then can another
  // corner take effect.
  bannerViewBig.reset();
  Log::Info("Destroyed Big Banner");
}

void BigBanner::RequestBanner(BigBannerEnum settings) {
  AdsIDS::LoadOnce();
  bannerViewBig = engine::Services::Get().ads().CreateBanner(AdsIDS::bigBannerID, engine::AdSize::MediumRectangle, CornerOf(settings));
  Log::Info("Left Banner Done");
  const engine::Ref<BigBanner> self(this);
  bannerViewBig->OnAdLoaded = [self] {
    adcallbacks::OnMain(self, [](BigBanner&) { Log::Info("HandleAdLoaded event received"); });
  };
  bannerViewBig->OnAdFailedToLoad = [self](const engine::AdError& e) {
    // Turned into text here, because the lambda runs later and must not hold a reference to the
    // callback's argument.
    const std::string text = e.ToString();
    adcallbacks::OnMain(self, [text](BigBanner&) { Log::Info("HandleFailedToReceiveAd event received with message: " + text); });
  };
  bannerViewBig->OnAdOpening = [self] {
    adcallbacks::OnMain(self, [](BigBanner&) { Log::Info("HandleAdOpened event received"); });
  };
  bannerViewBig->OnAdClosed = [self] {
    adcallbacks::OnMain(self, [](BigBanner&) { Log::Info("HandleAdClosed event received"); });
  };
  // Comes last, so that all four handlers are in place before the load can report anything.
  bannerViewBig->LoadAd(engine::AdRequest{});
}

void BigBanner::OnDestroy() {
  // Quietly: the view goes with its component.
  if (bannerViewBig) bannerViewBig->Destroy();
  bannerViewBig.reset();
}
