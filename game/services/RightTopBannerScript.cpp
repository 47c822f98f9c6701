/*
 * Owns at most one top banner view, from its request to its destruction. The view's callbacks are
 * passed through adcallbacks::OnMain, and those that change isRightBannerLoaded first check that
 * their view is still the one held. A late callback from a destroyed banner therefore cannot alter
 * the flag of its successor.
 */
#include "game/services/RightTopBannerScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(RightTopBannerScript) {
  t.Field("isRightBannerLoaded", &RightTopBannerScript::isRightBannerLoaded)
      .Method("ShowRightopBanner", &RightTopBannerScript::ShowRightopBanner)
      .Method("DestroyBanner", &RightTopBannerScript::DestroyBanner);
}

using engine::Log;

void RightTopBannerScript::ShowRightopBanner() {
  if (!bannerViewRightTop) RequestBanner();
}

void RightTopBannerScript::RequestBanner() {
  AdsIDS::LoadOnce();
  auto view =
      engine::Services::Get().ads().CreateBanner(AdsIDS::bannerIDRightTop, engine::AdSize::SmartBanner, engine::AdPosition::Top);
  bannerViewRightTop = view;
  const engine::Ref<RightTopBannerScript> self(this);
  // Kept for comparison only and never dereferenced. Capturing the shared pointer in the view's
  // own handlers would make the view keep itself alive.
  const engine::BannerView* mine = view.get();
  auto current = [mine](RightTopBannerScript& b) { return b.bannerViewRightTop.get() == mine; };
  view->OnAdLoaded = [self, current] {
    adcallbacks::OnMain(self, [current](RightTopBannerScript& b) {
      Log::Info("HandleAdLoaded event received");
      if (current(b)) b.isRightBannerLoaded = true;
    });
  };
  view->OnAdFailedToLoad = [self, current](const engine::AdError&) {
    adcallbacks::OnMain(self, [current](RightTopBannerScript& b) {
      Log::Info("HandleFailedToReceiveAd event received with message: ");
      if (current(b)) b.isRightBannerLoaded = false;
    });
  };
  view->OnAdOpening = [self] {
    adcallbacks::OnMain(self, [](RightTopBannerScript&) { Log::Info("HandleAdOpened event received"); });
  };
  view->OnAdClosed = [self] {
    adcallbacks::OnMain(self, [](RightTopBannerScript&) { Log::Info("HandleAdClosed event received"); });
  };
  // Loading starts after the handlers are set, so that no result can arrive without one.
  view->LoadAd(engine::AdRequest{});
}

// Dropping the pointer lets the next ShowRightopBanner request a new view. Calling this without a
// view is harmless.
void RightTopBannerScript::DestroyBanner() {
  if (bannerViewRightTop) bannerViewRightTop->Destroy();
  bannerViewRightTop.reset();
  isRightBannerLoaded = false;
}

void RightTopBannerScript::OnDestroy() { DestroyBanner(); }
