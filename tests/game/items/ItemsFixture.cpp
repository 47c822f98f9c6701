/*
 * Loads the player prefab onto a floor from a temporary scene file and gives the item tests their
 * tools: making pickups, moving them onto the player, working the inventory screen and reading the
 * message lines. The helpers go through the runtime and the player object that SetUp stores. Slots
 * are pressed through their real buttons, so a test opens the inventory before it taps and closes
 * it to let time run on. At the end, TearDown lets running weapon switches finish and fails the
 * test if an error was logged.
 */
#include "ItemsFixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/fps/Inventory.h"
#include "game/items/ItemIdentifier_Powerups.h"

namespace itemstest {

using engine::GameObject;

// A failed ASSERT in here makes GoogleTest skip the test body, so tests can use the stored
// pointers unchecked. TearDown still runs.
void ItemsTest::SetUp() {
  engine::Log::Clear();
  // Loaded as a scene, so that the player's parts find each other by name on creation as they do
  // in a level.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("items_fixture_" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, closed and flushed when this statement ends, before the load reads
  // the file. The floor is 1 high and centred at -0.5, so its top lies at 0, just under the
  // player.
  std::ofstream(file) << R"({ "objects": [
    {"id": 1, "name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
    {"id": 2, "prefab": "prefabs/Player.json", "name": "Player", "position": [0, 0.05, 0]} ]})";
  std::string error;
  const bool loaded = engine::SceneManager::LoadSceneNow(file.string(), &error);
  // Removed before the result is checked, so a failed load leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded) << error;
  playerObject = engine::ObjectOps::Find("Player");
  ASSERT_NE(playerObject, nullptr);
  rt.RunSeconds(2.5f);  // entries set up, the pistol drawn
  player = playerObject->GetComponent<Korvane::KorvaneFPSController>();
  handler = playerObject->GetComponent<Korvane::WeaponHandler>();
  ammo = Korvane::gc_AmmoManager::Instance.Get();
  powerups = Korvane::PowerupsManager::Instance.Get();
  ASSERT_TRUE(player && handler && ammo && powerups);
  ASSERT_FALSE(ammo->isEquipping);
}

void ItemsTest::TearDown() {
  // A weapon switch still running when the scene goes touches its half-destroyed handler; let
  // the switches end first.
  rt.RunSeconds(2.5f);
  if (HasFailure())
    for (const engine::LogLine& line : engine::Log::Lines()) std::cerr << line.text << "\n";
  // An error line fails a test whose own checks all passed.
  for (const engine::LogLine& line : engine::Log::Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

Korvane::Powerups_Pickup* ItemsTest::MakePowerup(Korvane::PowerupType type) {
  GameObject* go = GameObject::Create("Powerup");
  // On the floor but far from the player. The pickup is active from the start, and distance alone
  // keeps it from being collected before Touch.
  go->transform()->SetPosition({20, 0.5f, 20});
  go->AddComponent<engine::BoxCollider>();
  auto* pickup = go->AddComponent<Korvane::Powerups_Pickup>();
  pickup->_PowerupType = type;
  pickup->PickupTextTemplate = engine::AssetDatabase::Prefab("prefabs/ui/PickupMessage.json");
  return pickup;
}

Korvane::Weapon_Pickup* ItemsTest::MakeWeaponPickup(const std::string& weaponName, int rounds) {
  GameObject* go = GameObject::Create("WeaponPickup");
  go->transform()->SetPosition({20, 0.5f, 20});
  go->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* pickup = go->AddComponent<Korvane::Weapon_Pickup>();
  // Looked up by object name under the weapon camera; an unknown name leaves this null.
  pickup->WeaponObject = Weapon(weaponName);
  pickup->Ammo = rounds;
  pickup->Capacity = 20;
  pickup->PickupTextTemplate = engine::AssetDatabase::Prefab("prefabs/ui/PickupMessage.json");
  return pickup;
}

void ItemsTest::Touch(engine::Behaviour* pickup, int frames) {
  // One metre above the player's origin, which puts the pickup inside the body; the frames that
  // follow let the physics report the contact.
  pickup->transform()->SetPosition(playerObject->transform()->position() + engine::Vector3(0, 1, 0));
  for (int i = 0; i < frames; ++i) rt.Tick();
}

// Also finds weapons that are switched off, which tests rely on to look at a holstered gun.
engine::Transform* ItemsTest::Weapon(const std::string& name) const {
  engine::Transform* camera = playerObject->transform()->Find("Camera Rig/Weapon Camera");
  return camera ? camera->Find(name) : nullptr;
}

Korvane::ItemIdentifier_Powerups* ItemsTest::Slot(Korvane::PowerupType type) const {
  for (auto* slot : engine::FindObjectsOfType<Korvane::ItemIdentifier_Powerups>(true))
    if (slot->_PowerupType == type && slot->gameObject()->transform()->parent()) return slot;
  return nullptr;
}

void ItemsTest::OpenInventory(int tab) {
  // The key stays down until CloseInventory lets go of it, and the screen stays open as long.
  engine::InputSystem::Get().KeyDown(engine::KeyCode::Tab);
  rt.Tick();
  rt.Tick();
  if (tab < 0) return;  // the tab shown last
  const char* names[] = {"WeaponsButton", "PowerupsButton", "ThrowablesButton"};
  GameObject* canvas = engine::ObjectOps::Find("Inventory");
  ASSERT_NE(canvas, nullptr);
  // tab indexes the names directly, so it must be 0, 1 or 2 once negative values have returned
  // above.
  engine::Transform* button = canvas->transform()->Find(names[tab]);
  ASSERT_NE(button, nullptr);
  button->GetComponent<engine::Button>()->Press();
  // Showing a tab can build fresh slots, so look slots up after this call and do not keep older
  // pointers.
  rt.Tick();
}

void ItemsTest::CloseInventory() {
  engine::InputSystem::Get().KeyUp(engine::KeyCode::Tab);
  rt.Tick();
  rt.Tick();
}

// A failed ASSERT returns from this helper but not from the calling test, which goes on.
void ItemsTest::Use(Korvane::PowerupType type) {
  OpenInventory(1);
  Korvane::ItemIdentifier_Powerups* slot = Slot(type);
  ASSERT_NE(slot, nullptr);
  Tap(slot);
  CloseInventory();
}

void ItemsTest::Tap(engine::Behaviour* slot) {
  auto* button = slot->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->Press();
}

std::vector<std::string> ItemsTest::Messages() const {
  std::vector<std::string> texts;
  GameObject* container = engine::ObjectOps::Find("PickupMessagesContainer");
  // A missing container gives the same empty list as a HUD without messages.
  if (!container) return texts;
  for (int i = 0; i < container->transform()->childCount(); ++i)
    if (auto* text = container->transform()->GetChild(i)->GetComponentInChildren<engine::Text>(true))
      texts.push_back(text->text);
  return texts;
}

}  // namespace itemstest
