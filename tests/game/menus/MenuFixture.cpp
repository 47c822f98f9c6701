/*
 * Gives each menu test a fresh runtime on its own temporary data directory, with the static game
 * and engine state put back to known values. The constructor prepares that state before it creates
 * the runtime, and the destructor tears the runtime down before it removes the directory. The
 * helpers find objects by path, turn a path into a screen point for clicks and taps, and advance
 * frames until a condition holds.
 */
#include "MenuFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/io/AppData.h"
#include "engine/net/Network.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/AdOverlay.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/services/AdmobRewardedAd.h"
#include "game/services/AdsIDS.h"
#include "game/services/IAdManager.h"
#include "support/UiDriver.h"

namespace menutest {

MenuTest::MenuTest() {
  // Process id plus counter keep directories apart, both between test processes running side by
  // side and between tests within one process.
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("shooter-menu-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // A process id can be reused, so leftovers of an earlier run are removed first.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  // Must come before the runtime is created, so that stored preferences are looked for in the
  // test's directory.
  engine::AppData::SetRoot(dir_);
  engine::Log::Clear();
  engine::AdOverlay::Clear();
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  MainMenuControllerSc::GameEnviroment = 0;
  MainMenuControllerSc::SelectedLevel = 0;
  IAdManager::OnRewardedAdCompleteEvent.Clear();
  AdmobRewardedAd::OnRewardedAdCompleted.Clear();
  AdsIDS::Reset();
  rt = std::make_unique<engine::Runtime>();
  // A fixed size keeps the screen points of clicks and taps the same on each machine.
  engine::Screen::SetResolution(1280, 720, false);
}

MenuTest::~MenuTest() {
  // Goes first, while its data directory and the static state still exist.
  rt.reset();
  engine::AdOverlay::Clear();
  engine::Network::ClearReachabilitySetting();
  IAdManager::OnRewardedAdCompleteEvent.Clear();
  AdmobRewardedAd::OnRewardedAdCompleted.Clear();
  AdsIDS::Reset();
  engine::AppData::SetRoot({});
  std::error_code ec;
  // The overload with an error code does not throw on a file system error, which matters inside a
  // destructor.
  std::filesystem::remove_all(dir_, ec);
}

void MenuTest::LoadMenu() {
  std::string error;
  // A failed assertion leaves only this function; the calling test goes on unless it checks for
  // fatal failures.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", &error)) << error;
  rt->Tick();
}

engine::GameObject* MenuTest::Find(const std::string& path) { return testsupport::FindPath(path); }

engine::GameObject& MenuTest::Get(const std::string& path) {
  engine::GameObject* go = Find(path);
  if (!go) {
    // Records the failure without stopping the test. The placeholder gives the caller a valid
    // reference to return.
    ADD_FAILURE() << "no object " << path;
    static engine::GameObject* none = engine::GameObject::Create("missing");
    return *none;
  }
  return *go;
}

std::string MenuTest::TextOf(const std::string& path) { return testsupport::TextOf(path); }

engine::Vector2 MenuTest::ScreenCentre(const std::string& path) { return testsupport::ScreenCentre(path); }

void MenuTest::Click(const std::string& path) { testsupport::ClickAt(*rt, ScreenCentre(path)); }

void MenuTest::Tap(const std::string& path) { testsupport::TapAt(*rt, ScreenCentre(path)); }

// Stops at whichever limit comes first, frames or real time. The short sleep gives work on other
// threads real time to finish, and the condition is checked once more after the last tick.
bool MenuTest::TickUntil(const std::function<bool()>& done, int frames, float realSeconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(realSeconds);
  for (int i = 0; i < frames && std::chrono::steady_clock::now() < deadline; ++i) {
    if (done()) return true;
    rt->Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

int OnDisk(const std::string& key) {
  // Opens the file through a separate store, so the answer is what was saved and not what the
  // running game holds in memory; a missing key gives -1.
  engine::PreferencesStore disk;
  disk.Open(engine::AppData::Root() / engine::PreferencesSystem::kFileName);
  return disk.GetInt(key, -1);
}

}  // namespace menutest
