/*
 * Ties the centre top banner to this object's enabled state through the shared ad manager, if
 * there is one.
 */
#include "game/services/ShowCenterTopBanner.h"

#include "engine/reflect/Reflect.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(ShowCenterTopBanner) {}

void ShowCenterTopBanner::OnEnable() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowCenterTopBanner();
}

void ShowCenterTopBanner::OnDisable() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->HideCenterTopBanner();
}
