#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/PowerupType.h"
#include "game/items/Powerups_Pickup.h"
#include "game/items/PowerupsManager.h"
#include "game/items/Weapon_Pickup.h"

namespace itemstest {

// The shipped player prefab standing on a floor, settled until the pistol is in hand. Pickups
// made here wait switched off beside the player; Touch() moves one onto the player and lets the
// physics find the contact.
struct ItemsTest : ::testing::Test {
  engine::Runtime rt;
  engine::GameObject* playerObject = nullptr;
  Korvane::KorvaneFPSController* player = nullptr;
  Korvane::WeaponHandler* handler = nullptr;
  Korvane::gc_AmmoManager* ammo = nullptr;
  Korvane::PowerupsManager* powerups = nullptr;

  void SetUp() override;
  void TearDown() override;

  Korvane::Powerups_Pickup* MakePowerup(Korvane::PowerupType type);
  Korvane::Weapon_Pickup* MakeWeaponPickup(const std::string& weaponName, int ammo);
  // Puts the pickup on the player and runs a few frames.
  void Touch(engine::Behaviour* pickup, int frames = 6);
  engine::Transform* Weapon(const std::string& name) const;
  // The power-up slot of a kind on the inventory screen, or null.
  Korvane::ItemIdentifier_Powerups* Slot(Korvane::PowerupType type) const;
  // Holds the inventory key (the screen opens and time all but stops) and shows a tab by its
  // button (0 weapons, 1 power-ups, 2 throwables; -1 keeps the one shown last, as a player
  // reopening the screen sees it); Close lets go of the key.
  void OpenInventory(int tab);
  void CloseInventory();
  // A tap on a slot's button: nothing when the button is not pressable.
  static void Tap(engine::Behaviour* slot);
  // Opens the power-up tab, taps the kind's slot and closes the screen again.
  void Use(Korvane::PowerupType type);
  void RunSeconds(float seconds) { rt.RunSeconds(seconds); }
  // Texts of the pickup message lines on the HUD now.
  std::vector<std::string> Messages() const;
};

}  // namespace itemstest
