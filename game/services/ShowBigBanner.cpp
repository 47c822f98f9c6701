/*
 * Ties the big banner to this object's enabled state through the shared ad manager, doing nothing
 * when there is none.
 */
#include "game/services/ShowBigBanner.h"

#include "engine/reflect/Reflect.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(ShowBigBanner) {}

void ShowBigBanner::OnEnable() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
}

void ShowBigBanner::OnDisable() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->HideBigBanner();
}
