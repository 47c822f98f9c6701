#include "game/mission/Starter.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/LoadingScreen.h"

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

// Shows the centre-top banner when an ad manager exists; the game has none yet, so this does nothing.
void Starter::ShowLeftAndRightBannerAds() {}
