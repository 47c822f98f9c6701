/*
 * Requests one standard banner and records in isLeftBannerLoaded whether it has loaded; IAdManager
 * reads that flag before asking again. A show with a view already present only logs, so a new
 * request needs DestroyBanner first, also after a failed load. Events pass through
 * adcallbacks::OnMain, and the loaded and failed ones write the flag only for the view still held.
 */
#include "game/services/LeftTopBannerScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(LeftTopBannerScript) {
  t.Field("isLeftBannerLoaded", &LeftTopBannerScript::isLeftBannerLoaded)
      .Method("ShowLeftTopBanner", &LeftTopBannerScript::ShowLeftTopBanner)
      .Method("DestroyBanner", &LeftTopBannerScript::DestroyBanner);
}

using engine::Log;

void LeftTopBannerScript::ShowLeftTopBanner() {
  Log::Info("Left Banner " + adcallbacks::TextOf(bannerViewLeftTop));
  if (!bannerViewLeftTop) RequestBanner();
}

void LeftTopBannerScript::RequestBanner() {
  AdsIDS::LoadOnce();
  auto view = engine::Services::Get().ads().CreateBanner(AdsIDS::bannerIDLeftTop, engine::AdSize::Banner, engine::AdPosition::Top);
  bannerViewLeftTop = view;
  const engine::Ref<LeftTopBannerScript> self(this);
  // A callback of a view that has since been destroyed (and maybe replaced) changes nothing.
  const engine::BannerView* mine = view.get();
  // Say view A is destroyed and B requested, and A's loaded event arrives late: the held address
  // is B's, the comparison fails, and the flag stays false until B itself loads.
  auto current = [mine](LeftTopBannerScript& b) { return b.bannerViewLeftTop.get() == mine; };
  view->OnAdLoaded = [self, current] {
    adcallbacks::OnMain(self, [current](LeftTopBannerScript& b) {
      Log::Info("Banner HandleAdLoaded event received");
      if (current(b)) b.isLeftBannerLoaded = true;
    });
  };
  view->OnAdFailedToLoad = [self, current](const engine::AdError& e) {
    const std::string text = e.ToString();
    adcallbacks::OnMain(self, [current, text](LeftTopBannerScript& b) {
      Log::Info("Banner HandleFailedToReceiveAd event received with message: " + text);
      if (current(b)) b.isLeftBannerLoaded = false;
    });
  };
  view->OnAdOpening = [self] {
    adcallbacks::OnMain(self, [](LeftTopBannerScript&) { Log::Info("Banner HandleAdOpened event received"); });
  };
  view->OnAdClosed = [self] {
    adcallbacks::OnMain(self, [](LeftTopBannerScript&) { Log::Info("BannerHandleAdClosed event received"); });
  };
  // Started after the handlers are set, so an early answer is not missed.
  view->LoadAd(engine::AdRequest{});
}

void LeftTopBannerScript::DestroyBanner() {
  if (bannerViewLeftTop) bannerViewLeftTop->Destroy();
  bannerViewLeftTop.reset();
  // Cleared with the view, otherwise the manager would take the banner for loaded and never
  // request it again.
  isLeftBannerLoaded = false;
}

void LeftTopBannerScript::OnDestroy() { DestroyBanner(); }
