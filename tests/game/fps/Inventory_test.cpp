/*
 * Tests the inventory screen: how it finds its canvas by object names, fills the item rows,
 * switches tabs and pauses time while open. BuildCanvas creates the named objects, AddInventory
 * adds the component with its slot templates, and the first frames let it look up the parts and
 * build the weapons tab. After that Open drives it through the player's input flag, and the checks
 * read the canvas, the slots and the time scale. The time scale is shared with the level's pause
 * and the end screen, so several tests check that the inventory leaves their values alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WeaponHandlerFixture.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/fps/Inventory.h"
#include "game/items/ItemIdentifier_Powerups.h"
#include "game/items/ItemIdentifier_Throwables.h"
#include "game/items/ItemIdentifier_Weapons.h"

namespace fpstest {
namespace {

using engine::GameObject;
using engine::Log;
using engine::RectTransform;
using engine::Time;

// A null `parent` leaves the object at the scene root, as for the canvas and the slot templates.
GameObject* UIObject(const std::string& name, engine::Transform* parent) {
  GameObject* go = GameObject::Create(name);
  // The RectTransform becomes the object's transform(), which BuildCanvas relies on when it casts
  // a row's transform.
  go->AddComponent<RectTransform>();
  if (parent) go->transform()->SetParent(parent, false);
  return go;
}

// The inventory screen as scenes lay it out: the canvas "Inventory" with a scroll view, the
// three slot rows under "ItemContainer", a row of tab buttons and switched-off slot templates.
struct InventoryTest : HandlerTest {
  GameObject* canvas = nullptr;
  RectTransform* rows[3] = {};
  engine::CanvasGroup* tabs[3] = {};
  engine::ScrollRect* scroll = nullptr;
  Korvane::Inventory* inventory = nullptr;

  // Call this before the first frame with the inventory. The object names are what the inventory
  // searches for, so renaming one here breaks the lookup. `rows` and `tabs` share one index: 0
  // weapons, 1 powerups, 2 throwables.
  void BuildCanvas() {
    canvas = UIObject("Inventory", nullptr);
    canvas->AddComponent<engine::CanvasGroup>();
    scroll = UIObject("Scroll View", canvas->transform())->AddComponent<engine::ScrollRect>();
    GameObject* container = UIObject("ItemContainer", canvas->transform());
    const char* rowNames[] = {"SlotsContainer_Weapons", "SlotsContainer_Powerups", "SlotsContainer_Throwables"};
    for (int i = 0; i < 3; ++i) {
      GameObject* row = UIObject(rowNames[i], container->transform());
      // The cell width enters the row widths checked later: one slot gives 80 + 20 = 100, three
      // give 300.
      row->AddComponent<engine::GridLayoutGroup>()->cellSize = {80, 80};
      rows[i] = static_cast<RectTransform*>(row->transform());
    }
    GameObject* tabRow = UIObject("Tabs", canvas->transform());
    const char* tabNames[] = {"WeaponsButton", "PowerupsButton", "ThrowablesButton"};
    for (int i = 0; i < 3; ++i) {
      GameObject* tab = UIObject(tabNames[i], tabRow->transform());
      tabs[i] = tab->AddComponent<engine::CanvasGroup>();
      tab->AddComponent<engine::Image>();
      tab->AddComponent<engine::Button>();
    }
  }

  // The templates are assigned after the component exists, so no frame may run in between: the
  // weapons tab is built from them at start.
  void AddInventory() {
    inventory = GameObject::Create("InventoryManager")->AddComponent<Korvane::Inventory>();
    Korvane::InventoryUI& ui = inventory->_InventoryUI;
    GameObject* weaponSlot = UIObject("WeaponSlot", nullptr);
    auto* weaponId = weaponSlot->AddComponent<Korvane::ItemIdentifier_Weapons>();
    weaponId->Icon = weaponSlot->AddComponent<engine::Image>();
    // The template is off while the slots made from it are expected to be active, so the inventory
    // has to switch each one on.
    weaponSlot->SetActive(false);
    GameObject* powerupSlot = UIObject("PowerupSlot", nullptr);
    powerupSlot->AddComponent<Korvane::ItemIdentifier_Powerups>();
    powerupSlot->SetActive(false);
    GameObject* throwableSlot = UIObject("ThrowableSlot", nullptr);
    throwableSlot->AddComponent<Korvane::ItemIdentifier_Throwables>();
    // Throwables carry their image on a child named "Icon", whereas the weapon template has it on
    // the slot itself.
    UIObject("Icon", throwableSlot->transform())->AddComponent<engine::Image>();
    throwableSlot->SetActive(false);
    ui.slotTemplate_Weapons = weaponSlot;
    ui.slotTemplate_Powerups = powerupSlot;
    ui.slotTemplate_Throwables = throwableSlot;
  }

  // Runs a single frame after changing the input, so callers can check the result at once and the
  // inventory has to react within that frame.
  void Open(bool open) {
    player->Inputs.inventoryInput = open;
    rt.Tick();
  }
};

TEST_F(InventoryTest, FindsItsPartsByNameAndStartsClosedOnTheWeaponsTab) {
  BuildCanvas();
  AddInventory();
  rt.RunFrames(2);
  const Korvane::InventoryUI& ui = inventory->_InventoryUI;
  EXPECT_EQ(ui.InventoryCanvas.Get(), canvas);
  EXPECT_EQ(ui.SlotsContainer_Weapons.Get(), rows[0]);
  EXPECT_EQ(ui.SlotsContainer_Throwables.Get(), rows[2]);
  EXPECT_EQ(ui.PowerupsButton.Get(), tabs[1]);
  // BuildCanvas never switches the canvas off; the inventory does so at start, after finding it.
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_EQ(Korvane::Inventory::Instance.Get(), inventory);
  EXPECT_FLOAT_EQ(tabs[0]->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(tabs[1]->alpha(), 0.5f);
  EXPECT_EQ(scroll->content.Get(), rows[0]);
}

struct InventoryScaleCase {
  const char* name;
  bool pauseWhileOpen;
  bool gameOver;
  float before;      // time scale when the input opens the screen
  float whileOpen;
  float afterClose;
};
// GoogleTest picks this up by its name and signature and prints the case name in failure messages
// instead of raw bytes.
void PrintTo(const InventoryScaleCase& c, std::ostream* os) { *os << c.name; }

class InventoryTimeScale : public InventoryTest, public ::testing::WithParamInterface<InventoryScaleCase> {};

TEST_P(InventoryTimeScale, PausesWhileOpenAndGivesBackOnlyItsOwnPause) {
  const InventoryScaleCase& c = GetParam();
  BuildCanvas();
  AddInventory();
  inventory->PauseGameWhileOpen = c.pauseWhileOpen;
  overlay->isGameOver = c.gameOver;
  rt.RunFrames(2);
  // Set after the startup frames and right before opening, so that `before` is the scale the
  // screen finds.
  Time::SetTimeScale(c.before);

  Open(true);
  EXPECT_EQ(inventory->inventoryIsOpen, !c.gameOver);
  EXPECT_EQ(canvas->activeSelf(), !c.gameOver);
  // EXPECT_FLOAT_EQ allows only a few steps between neighbouring floats, so it tells 1e-10 from 0
  // and would catch a full stop.
  EXPECT_FLOAT_EQ(Time::timeScale(), c.whileOpen);
  rt.RunFrames(3);
  EXPECT_FLOAT_EQ(Time::timeScale(), c.whileOpen);

  Open(false);
  EXPECT_FALSE(canvas->activeSelf());
  EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), c.afterClose);
}

// Closing sets the scale to 1 rather than restoring the earlier one: in the aimed case 0.5 becomes
// 1e-10 and then 1. Without the pause option 0.5 stays throughout, and after game over the 0 is
// never touched.
INSTANTIATE_TEST_SUITE_P(
    Inventory, InventoryTimeScale,
    ::testing::Values(InventoryScaleCase{"PausesWithAlmostZero", true, false, 1.0f, 1e-10f, 1.0f},
                      InventoryScaleCase{"ClosingWhileAimedGivesOne", true, false, 0.5f, 1e-10f, 1.0f},
                      InventoryScaleCase{"NoPauseLeavesTimeAlone", false, false, 0.5f, 0.5f, 0.5f},
                      InventoryScaleCase{"GameOverKeepsItShut", true, true, 0.0f, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InventoryTest, ClosedScreenLeavesTheLevelPauseAndEndScreenFreezeAlone) {
  BuildCanvas();
  AddInventory();
  rt.RunFrames(2);
  Time::SetTimeScale(0.0f);  // the level's pause
  // An inventory that wrote 1 in every closed frame would undo the pause here; it may write only
  // when it closes.
  rt.RunFrames(5);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  Time::SetTimeScale(1.0f);
  Open(true);
  EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  Open(false);
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Time::SetTimeScale(0.0f);  // level complete stops time after the screen closed
  rt.RunFrames(5);
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(InventoryTest, WeaponsTabHasOneSlotPerEntryOwnedOrNotAndRebuildsWithoutDuplicates) {
  Arm({{"Pistol"}, {"Rifle", false}, {"Knife", true, Korvane::WeaponType::Melee}}, 0.25f);
  std::shared_ptr<engine::Sprite> icons[3];
  for (int i = 0; i < 3; ++i) {
    icons[i] = std::make_shared<engine::Sprite>();
    handler->Weapons[static_cast<size_t>(i)].UIIcon = icons[i];
  }
  BuildCanvas();
  AddInventory();
  rt.Tick();  // Start builds the tab

  // ASSERT failures inside the lambda leave only the lambda, so the test goes on after a failed
  // call.
  auto expectSlots = [&] {
    const auto& slots = inventory->_InventoryUI.allSlots_Weapons;
    ASSERT_EQ(slots.size(), 3u);
    const char* names[] = {"Pistol", "Rifle", "Knife"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      GameObject* slot = slots[static_cast<size_t>(i)].Get();
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->name, names[i]);
      EXPECT_EQ(slot->transform()->parent(), rows[0]);
      EXPECT_TRUE(slot->activeSelf());
      auto* id = slot->GetComponent<Korvane::ItemIdentifier_Weapons>();
      // The ID is the weapon's index in the handler's list, and the unowned rifle still takes its
      // place as 1.
      EXPECT_EQ(id->Weapon_ID, i);
      EXPECT_EQ(id->Icon->sprite, icons[i]);
    }
    EXPECT_FLOAT_EQ(rows[0]->rect().width, (80.0f + 20.0f) * 3);
  };
  expectSlots();

  Open(true);
  tabs[1]->GetComponent<engine::Button>()->Press();
  EXPECT_FLOAT_EQ(tabs[1]->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(tabs[0]->alpha(), 0.5f);
  EXPECT_TRUE(rows[1]->gameObject()->activeSelf());
  EXPECT_FALSE(rows[0]->gameObject()->activeSelf());
  EXPECT_EQ(scroll->content.Get(), rows[1]);

  tabs[0]->GetComponent<engine::Button>()->Press();
  rt.Tick();  // the old slots go at the end of the frame
  expectSlots();
  // The slot list can be right while old objects still hang under the row, so the children are
  // counted too: 3 and not 6.
  EXPECT_EQ(rows[0]->childCount(), 3);
}

TEST_F(InventoryTest, SlotsAddedByPickupsAndPowerupsCarryTheirItem) {
  BuildCanvas();
  AddInventory();
  rt.RunFrames(2);
  auto icon = std::make_shared<engine::Sprite>();

  // The ID 3 is passed in although this is the only slot, as the width of 100 shows, so the ID
  // must come from the argument and not from the slot's position.
  inventory->AddInventorySlot_Weapons(3, icon, "Shotgun");
  GameObject* weaponSlot = inventory->_InventoryUI.allSlots_Weapons.back().Get();
  EXPECT_EQ(weaponSlot->name, "Shotgun");
  EXPECT_EQ(weaponSlot->GetComponent<Korvane::ItemIdentifier_Weapons>()->Weapon_ID, 3);
  EXPECT_EQ(weaponSlot->GetComponent<Korvane::ItemIdentifier_Weapons>()->Icon->sprite, icon);
  EXPECT_FLOAT_EQ(rows[0]->rect().width, 100.0f);

  Korvane::ItemIdentifier_Powerups* powerup = inventory->AddInventorySlot_Powerups(Korvane::PowerupType::Speedboost);
  ASSERT_NE(powerup, nullptr);
  EXPECT_EQ(powerup->gameObject()->name, "Speedboost");
  EXPECT_EQ(powerup->_PowerupType, Korvane::PowerupType::Speedboost);
  EXPECT_EQ(powerup->transform()->parent(), rows[1]);

  inventory->AddInventorySlot_Throwables("Grenade", icon);
  GameObject* throwable = inventory->_InventoryUI.allSlots_Throwables.back().Get();
  EXPECT_EQ(throwable->GetComponent<Korvane::ItemIdentifier_Throwables>()->itemName, "Grenade");
  EXPECT_EQ(throwable->transform()->Find("Icon")->GetComponent<engine::Image>()->sprite, icon);
  EXPECT_EQ(throwable->GetComponent<Korvane::ItemIdentifier_Throwables>()->_Inventory.Get(), inventory);
}

TEST_F(InventoryTest, WithoutItsCanvasItLogsAndStillPauses) {
  AddInventory();
  inventory->_InventoryUI.slotTemplate_Weapons = nullptr;
  rt.RunFrames(2);
  // Two frames have run, so a count of one means the failed search is not reported again each
  // frame.
  EXPECT_EQ(Log::Count("no scene object named \"Inventory\""), 1);
  inventory->AddInventorySlot_Weapons(0, nullptr, "Pistol");
  EXPECT_TRUE(Log::Contains("slot \"Pistol\" is not shown"));
  // Pausing must not depend on the canvas: the time scale still goes to 1e-10 and back to 1.
  Open(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1e-10f);
  Open(false);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(InventoryTest, OpenScreenSilencesTheShotsForTheAwarenessSensor) {
  BuildCanvas();
  AddInventory();
  inventory->PauseGameWhileOpen = false;  // physics steps go on, so the sensor is asked
  states->radiusWhileShooting = 12.0f;
  player->lockMovement = true;
  rt.RunFrames(2);
  player->SetEnabled(false);  // keep the player from publishing its own state
  ammo->currentWeaponCurrentAmmo = 10;
  states->currentWeaponState = Korvane::WeaponState::Firing;
  rt.RunFrames(3);
  // Shows that the shots are heard while the screen is closed, so the later 0 is caused by opening
  // it.
  EXPECT_FLOAT_EQ(states->sensorRadius, 12.0f);
  player->Inputs.inventoryInput = true;
  // One frame at 60 a second can pass without a 0.02 s physics step; three frames cover 0.05 s and
  // always contain one.
  rt.RunFrames(3);
  EXPECT_FLOAT_EQ(states->sensorRadius, 0.0f);
}

}  // namespace
}  // namespace fpstest
