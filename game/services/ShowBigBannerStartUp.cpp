/*
 * Shows the big banner through a delayed call rather than directly on enable, and asks the ad
 * manager to hide it on disable. Without an ad manager both requests are skipped.
 */
#include "game/services/ShowBigBannerStartUp.h"

#include "engine/reflect/Reflect.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(ShowBigBannerStartUp) { t.Method("ShowBanner", &ShowBigBannerStartUp::ShowBanner); }

void ShowBigBannerStartUp::OnEnable() { Invoke(&ShowBigBannerStartUp::ShowBanner, kDelay); }

void ShowBigBannerStartUp::ShowBanner() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}

void ShowBigBannerStartUp::OnDisable() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->HideBigBanner();
}
