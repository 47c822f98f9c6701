/*
 * Checks what the player gets from weapon pickups: ammunition for a gun already carried, a new
 * entry and slot for an unknown one, or nothing while a reload runs or the weapon is missing.
 * Touch brings the pickup into contact, and a collected pickup switches its object off, so
 * activeSelf tells whether it was taken. Further tests cover how a message line is placed and how
 * the inventory's weapon slots holster, draw and switch. The tests start with the pistol in hand;
 * its slot has id 0 and the rifle's has id 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "ItemsFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/ui/CanvasGroup.h"
#include "game/fps/Inventory.h"
#include "game/fps/WeaponShooter.h"
#include "game/items/ItemIdentifier_Weapons.h"
#include "game/items/PickupMessage.h"

namespace itemstest {
namespace {

// Asks for no inactive slots, unlike the fixture's Slot, so the weapons tab should be showing.
// Returns null if no slot has the id.
Korvane::ItemIdentifier_Weapons* WeaponSlot(int id) {
  for (auto* slot : engine::FindObjectsOfType<Korvane::ItemIdentifier_Weapons>())
    if (slot->Weapon_ID == id) return slot;
  return nullptr;
}

TEST_F(ItemsTest, AmmunitionForACarriedGunGoesToItsReserveAndSwitchesWhenAsked) {
  auto* rifle = Weapon("Rifle")->GetComponent<Korvane::WeaponShooter>();
  // Read before the pickup, so that the checks hold whatever counts the prefab comes with.
  const size_t carried = handler->Weapons.size();
  const int reserve = rifle->shooterProperties.totalAmmo;
  const int loaded = rifle->shooterProperties.currentAmmo;
  Korvane::Weapon_Pickup* pickup = MakeWeaponPickup("Rifle", 30);
  pickup->equipOnPickup = true;
  Touch(pickup);
  EXPECT_FALSE(pickup->gameObject()->activeSelf());
  EXPECT_EQ(rifle->shooterProperties.totalAmmo, reserve + 30);
  EXPECT_EQ(rifle->shooterProperties.currentAmmo, loaded) << "a full magazine stays as it was";
  EXPECT_EQ(handler->Weapons.size(), carried) << "no second entry for a carried gun";
  EXPECT_EQ(Messages(), std::vector<std::string>{"Picked Rifle (+30)"});
  // The ammo manager points at the new gun a few frames after contact, without waiting for the
  // draw to end.
  EXPECT_EQ(ammo->_currentWeapon.Get(), rifle->transform()) << "switched to the picked gun";
}

TEST_F(ItemsTest, AmmunitionForTheGunInHandRewritesTheHud) {
  Korvane::Weapon_Pickup* pickup = MakeWeaponPickup("Pistol", 12);
  // The HUD shows the manager's own counter, so adding to the gun's reserve alone would leave the
  // old number on screen.
  const int before = ammo->currentWeaponTotalAmmo;
  Touch(pickup);
  EXPECT_EQ(ammo->currentWeaponTotalAmmo, before + 12);
  EXPECT_EQ(ammo->currentWeaponTotalAmmoText->text, std::to_string(before + 12));
}

TEST_F(ItemsTest, WeaponPickupWaitsWhileThePlayerReloadsAndCollectsOnceItEnds) {
  Korvane::Weapon_Pickup* pickup = MakeWeaponPickup("Pistol", 5);
  // Set by hand with no reload running, so nothing clears it until the test does.
  ammo->isReloading = true;
  Touch(pickup, 10);
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  ammo->isReloading = false;
  // The refusal must not use the pickup up: the same object is collected within three frames once
  // the flag is gone.
  Touch(pickup, 3);
  EXPECT_FALSE(pickup->gameObject()->activeSelf());
}

TEST_F(ItemsTest, WeaponPickupWithoutItsWeaponLogsOnceAndGrantsNothing) {
  Korvane::Weapon_Pickup* pickup = MakeWeaponPickup("Pistol", 5);
  pickup->WeaponObject = nullptr;
  // Ten frames of contact give a repeated message every chance to appear.
  Touch(pickup, 10);
  EXPECT_TRUE(pickup->gameObject()->activeSelf());
  EXPECT_TRUE(Messages().empty());
  int lines = 0;
  // Adds 1 for each line that matches exactly, since the comparison counts as 0 or 1.
  for (const engine::LogLine& line : engine::Log::Lines()) lines += line.text == "Please assign the weapon object";
  EXPECT_EQ(lines, 1);
}

TEST_F(ItemsTest, ANewGunJoinsTheHandlerWithItsSlotAndAFullMagazine) {
  // A second pistol under the weapon camera that the handler does not know yet.
  engine::GameObject* spare = engine::Instantiate(engine::AssetDatabase::Prefab("prefabs/weapons/Pistol.json"),
                                                  Weapon("Pistol")->parent());
  // The pickup finds its weapon by this object name, so the rename has to come before
  // MakeWeaponPickup. WeaponName, set below, is the text the new entry must show.
  spare->name = "Sidearm";
  // Off, so that the pistol in hand stays the one active gun.
  spare->SetActive(false);
  auto* shooter = spare->GetComponent<Korvane::WeaponShooter>();
  shooter->WeaponName = "Sidearm";
  const size_t carried = handler->Weapons.size();
  Korvane::Weapon_Pickup* pickup = MakeWeaponPickup("Sidearm", 40);
  Touch(pickup);
  ASSERT_EQ(handler->Weapons.size(), carried + 1);
  EXPECT_EQ(handler->Weapons.back().WeaponName, "Sidearm");
  // The entry goes to the end of the list, so its index equals the old count: with two guns
  // carried, the new one gets 2.
  EXPECT_EQ(shooter->Weapon_ID, static_cast<int>(carried)) << "the index of its new entry";
  EXPECT_EQ(shooter->shooterProperties.totalAmmo, 40);
  EXPECT_EQ(shooter->shooterProperties.ammoCapacity, 20);
  // The magazine is filled to its capacity of 20 on top of the 40 rounds, which go to the reserve
  // in full.
  EXPECT_EQ(shooter->shooterProperties.currentAmmo, 20);
  EXPECT_EQ(ammo->_currentWeapon.Get(), Weapon("Pistol")) << "not asked to equip";
  auto& slots = Korvane::Inventory::Instance->_InventoryUI.allSlots_Weapons;
  ASSERT_FALSE(slots.empty());
  EXPECT_EQ(slots.back()->name, "Sidearm");
}

TEST_F(ItemsTest, MessageLineSitsAtTheContainerOriginWhateverTheTemplateSays) {
  engine::GameObject* line = engine::GameObject::Create("Line");
  line->AddComponent<engine::Text>();
  // Position, scale and rotation all differ from the defaults, so each of the three resets is
  // tested.
  line->transform()->SetLocalPosition({40, -7, 3});
  line->transform()->SetLocalScale({3, 3, 3});
  line->transform()->SetLocalEulerAngles({0, 0, 30});
  // The template is switched off; the checks below are made on the object that the call returns.
  line->SetActive(false);
  engine::GameObject* container = engine::ObjectOps::Find("PickupMessagesContainer");
  engine::GameObject* shown = Korvane::ShowPickupMessageLine(line, container, "Picked Thing");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->transform()->parent(), container->transform());
  EXPECT_EQ(shown->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(shown->transform()->localScale(), engine::Vector3::one());
  EXPECT_EQ(shown->transform()->localEulerAngles(), engine::Vector3::zero());
  EXPECT_EQ(shown->GetComponent<engine::Text>()->text, "Picked Thing");
}

TEST_F(ItemsTest, WeaponSlotHolstersAndDrawsTheGunInHandAndIsGreyWhileReloading) {
  OpenInventory(0);
  Korvane::ItemIdentifier_Weapons* pistol = WeaponSlot(0);
  ASSERT_NE(pistol, nullptr);
  ammo->isReloading = true;
  // The slot takes up the reload flag in its own update, so a frame has to pass before the alpha
  // and the button change.
  rt.Tick();
  EXPECT_FLOAT_EQ(pistol->GetComponent<engine::CanvasGroup>()->alpha(), 0.2f);
  Tap(pistol);
  EXPECT_FALSE(pistol->_isHolestered) << "not pressable while reloading";
  ammo->isReloading = false;
  rt.Tick();
  EXPECT_FLOAT_EQ(pistol->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  Tap(pistol);
  // The slot and the HUD change at the tap itself, while the gun is put away later.
  EXPECT_TRUE(pistol->_isHolestered);
  EXPECT_FLOAT_EQ(ammo->WeaponHUD->alpha(), 0.0f);
  CloseInventory();
  // Time barely moves while the screen is open, so the holster motion needs this run after
  // closing.
  RunSeconds(1.5f);
  EXPECT_FALSE(Weapon("Pistol")->gameObject()->activeSelf()) << "holstered";
  OpenInventory(-1);  // the same slots: showing the weapons tab again builds fresh ones
  // Looked up again rather than reusing the earlier pointer, in case the slots were rebuilt.
  Tap(WeaponSlot(0));
  CloseInventory();
  RunSeconds(1.5f);
  EXPECT_TRUE(Weapon("Pistol")->gameObject()->activeSelf()) << "drawn again";
  // A tap on another weapon's slot switches to it.
  OpenInventory(-1);
  Tap(WeaponSlot(1));
  CloseInventory();
  // The current weapon changes as soon as the switch begins, so no time has to pass for the draw.
  EXPECT_EQ(ammo->_currentWeapon.Get(), Weapon("Rifle"));
}

}  // namespace
}  // namespace itemstest
