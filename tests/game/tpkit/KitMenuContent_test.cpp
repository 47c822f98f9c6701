/*
 * Checks the shipped content of the kit's menus and levels rather than their behaviour: data that
 * is entered in several places has to agree. The shop's definitions are compared with the player
 * prefab, scene names with the build list, and the upgrade helper's enabled flag with the kind of
 * level. A failure here usually means that a scene or prefab was edited without its counterpart.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "KitFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/tpkit/MainMenuController.h"
#include "game/tpkit/MainMenuShopController.h"
#include "game/tpkit/WeaponUpgradesHelper.h"

namespace kittest {
namespace {

using KitMenuContentTest = KitTest;

// Every attribute the shop sells is checked in levels against the same bounds, for a weapon the
// player carries under that name; base values and every level's values lie within them.
TEST_F(KitMenuContentTest, ShopDefinitionsMatchThePlayersUpgradeBounds) {
  engine::GameObject* player = engine::AssetDatabase::Prefab("prefabs/Player.json");
  ASSERT_NE(player, nullptr);
  auto* helper = player->GetComponent<Korvane::WeaponUpgradesHelper>();
  ASSERT_NE(helper, nullptr);
  auto* handler = player->GetComponent<Korvane::WeaponHandler>();
  std::string error;
  // Loaded directly and not through Load, which would also run a frame; the definitions are read
  // as the scene holds them, before any Start could change them.
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("KitUpgradeShop", &error)) << error;
  auto* shop = engine::FindObjectOfType<Korvane::MainMenuShopController>();
  ASSERT_NE(shop, nullptr);
  ASSERT_FALSE(shop->attributesDefinitions.empty());
  size_t attributes = 0;
  for (const Korvane::AttributesDefinition& d : shop->attributesDefinitions) {
    SCOPED_TRACE(d.WeaponName);
    bool carried = false;
    for (const Korvane::WeaponClassification& e : handler->Weapons) {
      const auto* gun = e.WeaponObject ? e.WeaponObject->GetComponent<Korvane::WeaponShooter>() : nullptr;
      const auto* melee = e.WeaponObject ? e.WeaponObject->GetComponent<Korvane::WeaponMelee>() : nullptr;
      // A weapon is either a gun or a melee weapon, each with its own name field; entries without
      // a weapon object match nothing.
      carried |= (gun && gun->WeaponName == d.WeaponName) || (melee && melee->WeaponName == d.WeaponName);
    }
    EXPECT_TRUE(carried);
    EXPECT_TRUE(d.WeaponMesh);
    for (size_t j = 0; j < d.AllAttributes.size(); ++j) {
      const Korvane::UnitAttribute& u = d.AllAttributes[j];
      SCOPED_TRACE(u.AttributeName);
      ++attributes;
      // Counted rather than just found, because a second entry for the same weapon and upgrade
      // type would leave two sets of bounds for one attribute.
      int matches = 0;
      for (const Korvane::WeaponUpgradeBounds& b : helper->Bounds)
        if (b.WeaponName == d.WeaponName && b.weaponUpgradesTypes == u.weaponUpgradesTypes) {
          ++matches;
          EXPECT_EQ(b.MinValue, u.MinValue);
          EXPECT_EQ(b.MaxValue, u.MaxValue);
        }
      EXPECT_EQ(matches, 1);
      EXPECT_GE(u.CurrentValue, u.MinValue);
      EXPECT_LE(u.CurrentValue, u.MaxValue);
      for (const Korvane::AllAttributesCommonUpgrade& level : d.AttributeUpgrades) {
        // A level's upgrades are matched to the attributes by position, so the sizes must agree
        // before index j is used; the name check then catches a different order.
        ASSERT_EQ(level.AttributeUpgrade.size(), d.AllAttributes.size());
        EXPECT_EQ(level.AttributeUpgrade[j].AttributeName, u.AttributeName);
        EXPECT_GE(level.AttributeUpgrade[j].UpgradeValue, u.MinValue);
        EXPECT_LE(level.AttributeUpgrade[j].UpgradeValue, u.MaxValue);
        EXPECT_GT(level.price, 0);
      }
    }
  }
  // Together with the single match for each attribute, equal totals catch leftovers: 12 attributes
  // against 13 bounds would mean a bound for something the shop does not sell.
  EXPECT_EQ(helper->Bounds.size(), attributes);
}

// The menu's scenes are in the build under the names its texts load, and the load panel carries
// the slot buttons the save slots bind to.
TEST_F(KitMenuContentTest, MenuScenesAreInTheBuildAndTheLoadPanelHasSlots) {
  // IndexOfName gives a negative number for a scene that is not in the build list.
  for (const char* name : {"Main Menu", "KitSceneSelect", "KitUpgradeShop"})
    EXPECT_GE(engine::BuildList::IndexOfName(name), 0) << name;
  Load("Main Menu");
  auto* menu = engine::FindObjectOfType<Korvane::MainMenuController>();
  ASSERT_NE(menu, nullptr);
  // These names come from the menu component itself, so a button text that was changed without the
  // build list is caught too.
  EXPECT_GE(engine::BuildList::IndexOfName(menu->SceneSelectName), 0);
  EXPECT_GE(engine::BuildList::IndexOfName(menu->ShopSelectName), 0);
  for (int i = 1; i <= 3; ++i) {
    const std::string slot = "Canvas/Panels/LoadPanel/LoadSlot" + std::to_string(i);
    ASSERT_NE(Find(slot), nullptr) << slot;
    EXPECT_NE(Find(slot)->GetComponent<engine::Button>(), nullptr);
    // No save exists in the fresh data folder of the test, so the three slots must say that they
    // are empty.
    EXPECT_EQ(TextOf(slot + "/ProgressText"), "Empty slot");
  }
}

// Bought upgrades reach the kit's levels only: each kit level switches the player's helper on,
// the base game's levels leave it off.
TEST_F(KitMenuContentTest, OnlyKitLevelsSwitchTheUpgradeHelperOn) {
  const std::pair<const char*, bool> levels[] = {{"KitWaves", true},         {"KitLevel", true},
                                                 {"KitSquad", true},         {"Dockyard_sample", false},
                                                 {"Hangar", false},          {"SoldierGame", false}};
  for (const auto& [scene, kit] : levels) {
    // Load also runs the first frame, so the flag is read after the level's Starts have had their
    // chance to change it.
    Load(scene);
    engine::GameObject* player = engine::ObjectOps::Find("Player");
    ASSERT_NE(player, nullptr) << scene;
    auto* helper = player->GetComponent<Korvane::WeaponUpgradesHelper>();
    ASSERT_NE(helper, nullptr) << scene;
    EXPECT_EQ(helper->enabled(), kit) << scene;
  }
}

}  // namespace
}  // namespace kittest
