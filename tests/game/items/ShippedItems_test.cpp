/*
 * Loads the shipped level scenes and checks that their items are present, wired up and usable. The
 * tests go through Load, which replaces the runtime, empties the data folder and chooses the level
 * through the menu's static fields before the scene loads. Objects found in a scene belong to that
 * runtime, so pointers to them last only until the next Load. One test surveys level after level;
 * the other two play out a drop, from a crate and from a zombie.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/BulletHits.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponShooter.h"
#include "game/items/DestructibleProps.h"
#include "game/items/DropItems.h"
#include "game/items/ItemIdentifier_Powerups.h"
#include "game/items/Powerups_Pickup.h"
#include "game/items/PowerupsManager.h"
#include "game/items/Weapon_Pickup.h"
#include "game/menus/MainMenuControllerSc.h"

namespace itemstest {
namespace {

using Korvane::PowerupType;

// A level scene started as the menu starts it, over a data folder of its own.
struct ShippedLevel : ::testing::Test {
  // The process id keeps test programs that run side by side out of each other's folder.
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("shooter-items-" + std::to_string(::getpid()));
  std::unique_ptr<engine::Runtime> rt;

  void Load(const std::string& scene, int env, int level) {
    // The old runtime has to go first: assigning over it would build the new one while the old one
    // still lived, and the folder would be deleted under it.
    rt.reset();
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    rt = std::make_unique<engine::Runtime>();
    // These statics outlive the runtime, so they are set before each load and put back to 0 in
    // TearDown.
    MainMenuControllerSc::GameEnviroment = env;
    MainMenuControllerSc::SelectedLevel = level;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, &error)) << error;
    rt->RunSeconds(2.5f);
  }
  void TearDown() override {
    rt.reset();
    engine::AppData::SetRoot({});
    MainMenuControllerSc::GameEnviroment = 0;
    MainMenuControllerSc::SelectedLevel = 0;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  engine::GameObject* Player() const { return engine::ObjectOps::Find("Player"); }
};

// Every level of both scenes has a health kit and ammunition for the guns it starts with; the
// first level of each has one power-up of each kind and a crate and a barrel to break.
TEST_F(ShippedLevel, EveryLevelGroupHasAHealthKitAndAmmunitionAndTheFirstHasEveryPowerUp) {
  struct Case {
    const char* scene;
    int env, levels;
  };
  // Levels count from 0 here and from 1 in the trace, so the Dockyard's 0 to 7 read as 1 to 8.
  for (const Case& c : {Case{"Dockyard_sample", 0, 8}, Case{"Hangar", 1, 3}}) {
    for (int level = 0; level < c.levels; ++level) {
      SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(level + 1));
      Load(c.scene, c.env, level);
      std::map<PowerupType, int> kinds;
      for (auto* p : engine::FindObjectsOfType<Korvane::Powerups_Pickup>()) {
        ++kinds[p->_PowerupType];
        // Its floating label names the kind and shows its icon.
        ASSERT_TRUE(p->PickupHUD) << p->gameObject()->name;
        const auto* label = p->PickupHUD->GetComponentInChildren<engine::Text>(true);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text.rfind("Pickup\n", 0), 0u) << label->text;
        const auto* icon = p->transform()->Find("PickupHUD/Container/Icon")->GetComponent<engine::Image>();
        EXPECT_EQ(icon->sprite, Korvane::PowerupsManager::Instance->Icon(p->_PowerupType));
        // Needed beside the comparison, which two empty sprites would pass as well.
        EXPECT_TRUE(icon->sprite);
      }
      // A kind that was never counted reads as 0 from the map, so a missing one fails the check.
      EXPECT_GE(kinds[PowerupType::Healthkit], 1);
      int ammo = 0;
      for (auto* p : engine::FindObjectsOfType<Korvane::Weapon_Pickup>()) {
        ASSERT_TRUE(p->WeaponObject) << p->gameObject()->name;
        EXPECT_TRUE(p->WeaponObject->GetComponent<Korvane::WeaponShooter>()) << p->gameObject()->name;
        EXPECT_GT(p->Ammo, 0);
        ++ammo;
      }
      EXPECT_GE(ammo, 1);
      if (level == 0) {
        for (PowerupType t : {PowerupType::Invincibility, PowerupType::Speedboost, PowerupType::DamageMultiplier,
                              PowerupType::InfiniteAmmo})
          EXPECT_EQ(kinds[t], 1) << static_cast<int>(t);
        EXPECT_EQ(engine::FindObjectsOfType<Korvane::DestructibleProps>().size(), 2u);
      }
    }
  }
}

// In the first Dockyard level: the crate breaks under pistol bullets, leaves a health kit that
// the player collects and uses from the inventory screen, and is gone a few seconds later.
TEST_F(ShippedLevel, ShotCrateDropsAHealthKitThePlayerCollectsAndUses) {
  Load("Dockyard_sample", 0, 0);
  engine::GameObject* crate = engine::ObjectOps::Find("Breakable Crate");
  ASSERT_NE(crate, nullptr);
  const engine::Ref<engine::GameObject> crateRef(crate);
  auto* prop = crate->GetComponent<Korvane::DestructibleProps>();
  // Takes in pickups of every kind, switched-off ones too, so one that is merely hidden later
  // can't shift the difference.
  const int kitsBefore = static_cast<int>(engine::FindObjectsOfType<Korvane::Powerups_Pickup>(true).size());
  Korvane::BulletHits bullet;
  // Equal bounds take chance out of the damage. Health goes 60, 35, 10, -15, so the third shot
  // breaks the crate; the loop's limit of 10 ends it should shots do nothing.
  bullet.minDamage = bullet.maxDamage = 25;
  int shots = 0;
  while (prop->Health > 0 && shots < 10) {
    bullet.GiveDamage(crate->transform(), nullptr);
    ++shots;
  }
  EXPECT_EQ(shots, 3) << "60 health, 25 a shot";
  rt->RunSeconds(5.5f);
  Korvane::Powerups_Pickup* kit = nullptr;
  const auto all = engine::FindObjectsOfType<Korvane::Powerups_Pickup>(true);
  EXPECT_EQ(static_cast<int>(all.size()), kitsBefore + 1) << "one drop";
  // Tells the new kit from those already in the level: full size, Health in its name and within 3
  // units of the given spot.
  for (auto* p : all)
    if (p->gameObject()->transform()->localScale().x > 0.99f && p->gameObject()->name.find("Health") != std::string::npos &&
        (p->transform()->position() - engine::Vector3(-6, 0, -7)).magnitude() < 3.0f)
      kit = p;
  ASSERT_NE(kit, nullptr) << "grown beside the crate";
  rt->RunSeconds(1.0f);
  EXPECT_FALSE(crateRef) << "faded and removed";

  auto* player = Player()->GetComponent<Korvane::KorvaneFPSController>();
  player->Health.currentHealth = 40;
  // The kit is brought to the player instead of the player walking to it, and a few ticks let the
  // contact be noticed.
  kit->transform()->SetPosition(Player()->transform()->position());
  for (int i = 0; i < 6; ++i) rt->Tick();
  EXPECT_FALSE(kit->gameObject()->activeSelf());
  ASSERT_EQ(Korvane::PowerupsManager::Instance->_HealthKit.powerupCount, 1);
  // Tab stays down while the screen is in use, and the power-ups page is opened before a slot is
  // looked for.
  engine::InputSystem::Get().KeyDown(engine::KeyCode::Tab);
  rt->Tick();
  rt->Tick();
  engine::ObjectOps::Find("Inventory")->transform()->Find("PowerupsButton")->GetComponent<engine::Button>()->Press();
  rt->Tick();
  auto* slot = engine::FindObjectOfType<Korvane::ItemIdentifier_Powerups>();
  ASSERT_NE(slot, nullptr);
  slot->GetComponent<engine::Button>()->Press();
  engine::InputSystem::Get().KeyUp(engine::KeyCode::Tab);
  rt->Tick();
  // The kit is worth 50 points: 40 + 50 = 90.
  EXPECT_EQ(player->Health.currentHealth, 90);
}

// Some zombies of the later Dockyard levels carry a health kit: killed, one leaves it beside its
// body once it has faded; the rest of the level's zombies leave nothing.
TEST_F(ShippedLevel, AZombieWithADropLeavesAHealthKitWhereItFell) {
  Dravik::DravikZombieStateManager* carrier = nullptr;
  int level = 1;
  // Stops as soon as a carrier is found, because another Load would destroy it with its runtime.
  // The index counts from 0, so starting at 1 skips the first level.
  for (; level <= 5 && !carrier; ++level) {
    Load("Dockyard_sample", 0, level);
    // A zombie can lack the drop component or have one with an empty pool; neither makes it a
    // carrier.
    for (auto* z : engine::FindObjectsOfType<Dravik::DravikZombieStateManager>())
      if (auto* drops = z->GetComponent<Korvane::DropItems>(); drops && !drops->_DropItems.empty()) carrier = z;
  }
  ASSERT_NE(carrier, nullptr) << "no zombie with a drop in Dockyard levels 1 to 5";
  const int kitsBefore = static_cast<int>(engine::FindObjectsOfType<Korvane::Powerups_Pickup>(true).size());
  // Taken by value before the kill, so it holds whatever becomes of the body.
  const engine::Vector3 fell = carrier->transform()->position();
  carrier->onDamage(1000);
  rt->RunSeconds(carrier->ZombieHealthStats.fadeDelay + 2.0f);
  int near = 0;
  const auto all = engine::FindObjectsOfType<Korvane::Powerups_Pickup>(true);
  for (auto* p : all)
    if (p->gameObject()->name.find("Health") != std::string::npos &&
        (p->transform()->position() - fell).magnitude() < 4.0f)
      ++near;
  // The total rules out drops from elsewhere, and the near count ties the one drop to this body.
  EXPECT_EQ(static_cast<int>(all.size()), kitsBefore + 1) << "one drop";
  EXPECT_EQ(near, 1) << "beside where it fell";
}

}  // namespace
}  // namespace itemstest
