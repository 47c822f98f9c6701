/*
 * Runs the engine for the save slot tests and plays the saving and loading steps through the real
 * panels. One runtime lives at a time over the test's temporary folder, and a restart replaces the
 * runtime but keeps the folder. The longer steps are built from standing, key presses and clicks,
 * each checked before the next. Lookups search the current scene at every call, so fetch objects
 * again after a load.
 */
#include "SaveSlotsFixture.h"

#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "game/tpkit/SaveUIController.h"
#include "support/UiDriver.h"

namespace savetest {

// The root is set before the runtime exists, so what it opens under the data root lies in this
// test's folder.
SaveSlotsTest::SaveSlotsTest() {
  engine::AppData::SetRoot(dir_.path());
  engine::Log::Clear();
  rt = std::make_unique<engine::Runtime>();
  engine::Screen::SetResolution(1280, 720, false);
}

// The runtime goes first, while the root still names the folder; dir_ is destroyed only after this
// body.
SaveSlotsTest::~SaveSlotsTest() {
  rt.reset();
  engine::AppData::SetRoot({});
}

// A failed ASSERT leaves only this helper, and the calling test carries on.
void SaveSlotsTest::LoadKitLevel() {
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("KitLevel", &error)) << error;
  Seconds(1.0f);
}

void SaveSlotsTest::Restart() {
  // Assignment alone would build the new runtime before destroying the old one, and the two would
  // overlap.
  rt.reset();
  // Cleared between the two, so Logged finds only lines from the new run.
  engine::Log::Clear();
  rt = std::make_unique<engine::Runtime>();
  engine::Screen::SetResolution(1280, 720, false);
}

void SaveSlotsTest::Press(engine::KeyCode key) { testsupport::PressKey(*rt, key); }

void SaveSlotsTest::Click(const std::string& path) {
  engine::GameObject* go = Find(path);
  // Null for a missing object and for one with a plain Transform, so go is valid wherever rect is.
  auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
  ASSERT_TRUE(rect && go->activeInHierarchy()) << "no shown rectangle " << path;
  testsupport::ClickAt(*rt, testsupport::ScreenCentre(*rect));
}

void SaveSlotsTest::StandOn(const std::string& savePoint) {
  engine::GameObject* point = Find("World/" + savePoint);
  ASSERT_NE(point, nullptr) << savePoint;
  Player().transform()->SetPosition(point->transform()->position() + engine::Vector3{0, 0.05f, 0});
  Seconds(0.2f);
}

void SaveSlotsTest::SaveAt(const std::string& savePoint, int slot) {
  StandOn(savePoint);
  Press(engine::KeyCode::F);
  ASSERT_TRUE(Find("Panels/SaveUI")->activeSelf()) << "the save point opens the save panel";
  // Slot numbers go into the name unchanged: 2 clicks "Slot 2".
  Click("Panels/SaveUI/Slot " + std::to_string(slot));
  Click("Panels/SaveUI/CloseButton");
  Seconds(0.1f);
}

void SaveSlotsTest::LoadFromPause(int slot) {
  Press(engine::KeyCode::Escape);
  ASSERT_TRUE(Find("Panels/PauseMenuUI")->activeSelf()) << "the pause key opens the pause panel";
  Click("Panels/PauseMenuUI/LoadGameButton");
  Click("Panels/LoadUI/Slot " + std::to_string(slot));
  Seconds(1.0f);
}

engine::GameObject* SaveSlotsTest::Find(const std::string& path) { return testsupport::FindPath(path); }

std::string SaveSlotsTest::TextOf(const std::string& path) { return testsupport::TextOf(path); }

Korvane::KorvaneFPSController& SaveSlotsTest::Player() {
  Korvane::KorvaneFPSController* p = Korvane::KorvaneFPSController::Instance.Get();
  // ASSERT needs a void function, hence EXPECT here; call this only with a player in the scene.
  EXPECT_NE(p, nullptr);
  return *p;
}

Korvane::WeaponHandler& SaveSlotsTest::Weapons() { return *Player().GetComponent<Korvane::WeaponHandler>(); }

Korvane::ThrowablesHandler& SaveSlotsTest::Throwables() {
  return *Player().GetComponentInChildren<Korvane::ThrowablesHandler>(true);
}

Korvane::PlayerSaver& SaveSlotsTest::Saver() { return *Player().GetComponent<Korvane::PlayerSaver>(); }

// Returns the first shooter with exactly this name, or null.
Korvane::WeaponShooter* SaveSlotsTest::Shooter(const std::string& weaponName) {
  for (auto* s : engine::FindObjectsOfType<Korvane::WeaponShooter>(true))
    if (s->WeaponName == weaponName) return s;
  return nullptr;
}

bool SaveSlotsTest::Logged(const std::string& text) {
  for (const engine::LogLine& line : engine::Log::Lines())
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

std::string SaveSlotsTest::OnDisk(const std::string& key) {
  // A second store reads the file itself, so values still only in the runtime's memory do not
  // appear.
  engine::PreferencesStore disk;
  disk.Open(engine::AppData::Root() / engine::PreferencesSystem::kFileName);
  // The fallback text tells an absent key from a stored empty string.
  return disk.GetString(key, "<none>");
}

}  // namespace savetest
