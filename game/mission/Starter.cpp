#include "game/mission/Starter.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/LoadingScreen.h"
#include "game/services/IAdManager.h"

ENGINE_REGISTER(Starter) {
  t.Field("sceneName", &Starter::sceneName)
      .Method("LoadScene", &Starter::LoadScene)
      .Method("ShowLeftAndRightBannerAds", &Starter::ShowLeftAndRightBannerAds);
}

void Starter::Awake() {
  Invoke(&Starter::LoadScene, 1.0f);
  Invoke(&Starter::ShowLeftAndRightBannerAds, 5.0f);
}

void Starter::LoadScene() { engine::LoadingScreen::Load(sceneName); }

// The name says left and right; the menu's top banner is what it shows.
void Starter::ShowLeftAndRightBannerAds() {
  if (IAdManager* ads = IAdManager::Instance.Get()) ads->ShowCenterTopBanner();
}
