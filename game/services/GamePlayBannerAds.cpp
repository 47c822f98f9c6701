/*
 * Reads "IsGPBanner" once at the start of a level and turns it into one banner call on the ad
 * manager and a switch of the background strips. Without a manager, 1 and 2 do nothing, while 0
 * still turns both strips off.
 */
#include "game/services/GamePlayBannerAds.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(GamePlayBannerAds) {
  t.Field("smartBannerBg", &GamePlayBannerAds::smartBannerBg).Field("defaultBannerBG", &GamePlayBannerAds::defaultBannerBG);
}

void GamePlayBannerAds::Start() {
  IAdManager* ads = IAdManager::Instance.Get();
  switch (engine::PlayerPrefs::GetInt("IsGPBanner", 0)) {
    case 0:
      if (ads)
        if (auto* centre = ads->centerTopBannerScript.Get()) centre->HideBanner();
      if (auto* bg = smartBannerBg.Get()) bg->SetActive(false);
      if (auto* bg = defaultBannerBG.Get()) bg->SetActive(false);
      break;
    case 1:
      if (!ads) break;
      ads->ShowRightTopBanner();
      // Read right after the request: true only when that banner had loaded before.
      if (ads->IsRightBannerLoaded())
        if (auto* bg = smartBannerBg.Get()) bg->SetActive(true);
      break;
    case 2:
      if (!ads) break;
      ads->ShowLeftTopBanner();
      if (ads->IsLeftBannerLoaded())
        if (auto* bg = defaultBannerBG.Get()) bg->SetActive(true);
      break;
    default:
      break;
  }
}
