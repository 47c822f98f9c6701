/*
 * Keeps at most one banner view in bannerViewCenterTop, requested by the first show and reused by
 * later ones. Hiding keeps the view for the next show; destroying drops it and clears the flag. Ad
 * events reach the component through adcallbacks::OnMain, and those that write the flag first
 * check that their view is still the one held.
 */
#include "game/services/CenterTopBannerScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"
#include "game/services/AdCallbacks.h"
#include "game/services/AdsIDS.h"

ENGINE_REGISTER(CenterTopBannerScript) {
  t.Field("isCenterBannerLoaded", &CenterTopBannerScript::isCenterBannerLoaded)
      .Method("ShowCenteropBanner", &CenterTopBannerScript::ShowCenteropBanner)
      .Method("HideBanner", &CenterTopBannerScript::HideBanner)
      .Method("DestroyBanner", &CenterTopBannerScript::DestroyBanner);
}

using engine::Log;

void CenterTopBannerScript::ShowCenteropBanner() {
  if (bannerViewCenterTop)
    bannerViewCenterTop->Show();
  else
    RequestBanner();
}

void CenterTopBannerScript::HideBanner() {
  if (!bannerViewCenterTop) return;
  bannerViewCenterTop->Hide();
  Log::Info("Hide Center Top Banner");
}

void CenterTopBannerScript::RequestBanner() {
  AdsIDS::LoadOnce();
  auto view = engine::Services::Get().ads().CreateBanner(AdsIDS::bannerIDCenterTop, engine::AdSize::Banner, engine::AdPosition::Top);
  bannerViewCenterTop = view;
  const engine::Ref<CenterTopBannerScript> self(this);
  // Used only as an address to compare, never dereferenced: the callbacks do not keep the view
  // alive, and an event arriving after DestroyBanner cleared the pointer leaves the flag alone.
  const engine::BannerView* mine = view.get();
  auto current = [mine](CenterTopBannerScript& b) { return b.bannerViewCenterTop.get() == mine; };
  view->OnAdLoaded = [self] {
    adcallbacks::OnMain(self, [](CenterTopBannerScript&) { Log::Info("HandleAdLoaded event received"); });
  };
  view->OnAdFailedToLoad = [self, current](const engine::AdError& e) {
    const std::string text = e.ToString();
    adcallbacks::OnMain(self, [current, text](CenterTopBannerScript& b) {
      Log::Info("HandleFailedToReceiveAd event received with message: " + text);
      // From here IAdManager::ShowCenterTopBanner skips this banner until the flag is cleared. If
      // ShowLeftTopBanner runs on the manager, it destroys this view and clears the flag, so the
      // next centre show requests a new one.
      if (current(b)) b.isCenterBannerLoaded = true;
    });
  };
  view->OnAdOpening = [self, current] {
    adcallbacks::OnMain(self, [current](CenterTopBannerScript& b) {
      Log::Info("HandleAdOpened event received");
      if (current(b)) b.isCenterBannerLoaded = false;
    });
  };
  view->OnAdClosed = [self] {
    adcallbacks::OnMain(self, [](CenterTopBannerScript&) { Log::Info("HandleAdClosed event received"); });
  };
  view->LoadAd(engine::AdRequest{});
}

// May be called with no view; the flag is cleared in either case.
void CenterTopBannerScript::DestroyBanner() {
  if (bannerViewCenterTop) bannerViewCenterTop->Destroy();
  bannerViewCenterTop.reset();
  isCenterBannerLoaded = false;
}

void CenterTopBannerScript::OnDestroy() { DestroyBanner(); }
