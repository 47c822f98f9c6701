/*
 * Asks the ad manager for an interstitial on enable, unless ads have been removed.
 */
#include "game/services/ShowInterOnEnable.h"

#include "engine/reflect/Reflect.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(ShowInterOnEnable) {}

void ShowInterOnEnable::OnEnable() {
  if (IAdManager::AdsRemoved()) return;
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowAdmobInterstitial();
}
