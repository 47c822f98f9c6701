/*
 * Sets up and tears down the engine for the kit menu tests and gives them short ways to load
 * scenes, pass time and act as a player. Input helpers turn an object path into the centre of its
 * rectangle, feed the input system and run frames so that the menus react.
 */
#include "KitFixture.h"

#include "engine/input/InputSystem.h"
#include "engine/io/AppData.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuFader.h"
#include "support/UiDriver.h"

namespace kittest {

// The data folder is set before the runtime is made, so that the runtime works on this test's
// empty folder and not on another one.
KitTest::KitTest() {
  engine::AppData::SetRoot(dir_.path());
  engine::Log::Clear();
  Korvane::MainMenuFader::Instance = nullptr;
  Korvane::MainMenuAudioManager::Instance = nullptr;
  rt = std::make_unique<engine::Runtime>();
  engine::Screen::SetResolution(1280, 720, false);
}

KitTest::~KitTest() {
  // Reset by hand: left to the member's own destruction, the runtime would go after the data root
  // has been cleared.
  rt.reset();
  Korvane::MainMenuFader::Instance = nullptr;
  Korvane::MainMenuAudioManager::Instance = nullptr;
  engine::AppData::SetRoot({});
}

void KitTest::Load(const std::string& scene) {
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << error;
  rt->Tick();
}

void KitTest::Run(float seconds) { rt->RunSeconds(seconds); }

engine::GameObject* KitTest::Find(const std::string& path) { return testsupport::FindPath(path); }

std::string KitTest::TextOf(const std::string& path) { return testsupport::TextOf(path); }

engine::Vector2 KitTest::ScreenCentre(const std::string& path) { return testsupport::ScreenCentre(path); }

void KitTest::Click(const std::string& path) { testsupport::ClickAt(*rt, ScreenCentre(path)); }

void KitTest::Tap(const std::string& path) { testsupport::TapAt(*rt, ScreenCentre(path)); }

void KitTest::Hover(const std::string& path) {
  engine::InputSystem::Get().MouseMove(ScreenCentre(path));
  rt->Tick();
}

void KitTest::Drag(engine::Vector2 from, float dx, int steps, bool touch) {
  auto& input = engine::InputSystem::Get();
  if (touch) input.TouchDown(0, from);
  else {
    input.MouseMove(from);
    input.MouseButton(0, true);
  }
  rt->Tick();
  for (int i = 1; i <= steps; ++i) {
    // Each position is computed from the start, so no rounding error adds up: dx = 100 over 4
    // steps gives offsets 25, 50, 75 and 100. With zero steps the pointer is pressed and released
    // without moving.
    const engine::Vector2 at{from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y};
    if (touch) input.TouchMove(0, at);
    else input.MouseMove(at);
    rt->Tick();
  }
  if (touch) input.TouchUp(0);
  else input.MouseButton(0, false);
  rt->Tick();
}

int KitTest::OnDisk(const std::string& key) {
  engine::PreferencesStore disk;
  disk.Open(engine::AppData::Root() / engine::PreferencesSystem::kFileName);
  return disk.GetInt(key, -1);
}

}  // namespace kittest
