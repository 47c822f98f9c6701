/*
 * Polls for Space each frame and hands SceneName to the loading screen; the loaded flag then makes
 * later presses do nothing.
 */
#include "game/mission/LoadingScreenExample.h"

#include "engine/input/Input.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/LoadingScreen.h"

ENGINE_REGISTER(LoadingScreenExample) {
  t.Field("SceneName", &LoadingScreenExample::SceneName).Field("loaded", &LoadingScreenExample::loaded);
}

void LoadingScreenExample::Update() {
  if (loaded || !engine::Input::GetKeyDown(engine::KeyCode::Space)) return;
  engine::LoadingScreen::Load(SceneName);
  loaded = true;
}
