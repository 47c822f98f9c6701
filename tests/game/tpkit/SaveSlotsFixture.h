#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/IoTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/ThrowablesHandler.h"
#include "game/fps/WeaponThrowable.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponShooter.h"
#include "game/tpkit/PlayerSaver.h"

namespace savetest {

// A runtime per test over a fresh data folder (the preferences store starts empty), with the
// shipped kit level and ways to play it as a player does: keys, clicks on the panels.
class SaveSlotsTest : public ::testing::Test {
 protected:
  SaveSlotsTest();
  ~SaveSlotsTest() override;

  // Loads KitLevel and plays until the player's weapons are set up.
  void LoadKitLevel();
  // A new runtime over the same data folder, as after the app was closed and started again.
  void Restart();
  void Seconds(float s) { rt->RunSeconds(s); }
  void Press(engine::KeyCode key);
  // A mouse click at the middle of a UI object's rectangle, through the event system.
  void Click(const std::string& path);
  // Puts the player on a save point and lets the physics see it there.
  void StandOn(const std::string& savePoint);
  // Stands on the save point, presses the interaction key and clicks the save panel's slot n;
  // then resumes.
  void SaveAt(const std::string& savePoint, int slot);
  // Pause, load panel, slot n; plays until the slot's scene has loaded and set up its weapons.
  void LoadFromPause(int slot);

  static engine::GameObject* Find(const std::string& path);
  static std::string TextOf(const std::string& path);
  static Korvane::KorvaneFPSController& Player();
  static Korvane::WeaponHandler& Weapons();
  static Korvane::ThrowablesHandler& Throwables();
  static Korvane::PlayerSaver& Saver();
  static Korvane::WeaponShooter* Shooter(const std::string& weaponName);
  static bool Logged(const std::string& text);
  // What another process would read from the data folder now: only what has been flushed.
  static std::string OnDisk(const std::string& key);

  std::unique_ptr<engine::Runtime> rt;

 private:
  testutil::TempFolder dir_;  // the app data folder of this test
};

}  // namespace savetest
