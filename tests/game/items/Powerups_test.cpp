/*
 * Takes power-ups through their whole life in a running game: touched, stocked in an inventory
 * slot, used, timed by a bar and spent. The fixture's MakePowerup and Touch fill the stock, Use
 * spends it and Slot looks up the entry that shows it. Effects are read from the manager's parts
 * or from the player's health and magazine, while bars are counted under the HUD object. Checks
 * shortly before and after an expected end bracket the durations, and one more tick runs before
 * bars are counted as gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ItemsFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/fps/WeaponShooter.h"
#include "game/items/ItemIdentifier_Powerups.h"
#include "game/items/Powerups_HUD.h"

namespace itemstest {
namespace {

using Korvane::PowerupType;

// A missing HUD gives -1 rather than 0, so a check that no bar is left also fails when the HUD
// can't be found.
int Bars() {
  engine::GameObject* hud = engine::ObjectOps::Find("PowerupsHUD");
  return hud ? hud->transform()->childCount() : -1;
}

// Matches a whole log line; extra text before or after the wanted words counts as no match.
bool LogHas(const std::string& text) {
  for (const engine::LogLine& line : engine::Log::Lines())
    if (line.text == text) return true;
  return false;
}

// Each timed kind, collected with a duration of its own, works through the Part that reads it
// for exactly that long plus the bar's closing 0.1 s, then stops.
struct TimedCase {
  PowerupType type;
  // Kept apart from the type because the log has its own spelling: the Speedboost kind is logged
  // as SpeedBoost.
  const char* logName;
  std::function<void(Korvane::Powerups_Pickup&)> set;  // the pickup's duration (and amount)
  // Must equal the duration that set writes, since the early and late checks are timed from it.
  float seconds;
  // Does the effect show in the game right now?
  std::function<bool(ItemsTest&)> on;
};

TEST_F(ItemsTest, EachTimedPowerupWorksForItsDurationThenEnds) {
  const TimedCase cases[] = {
      {PowerupType::Invincibility, "Invincibility", [](auto& p) { p.InvincibilityDuration = 2.0f; }, 2.0f,
       [](ItemsTest& t) {
         // With the effect off the probe costs real health, so the old value is put back and the
         // next probe starts level.
         const int before = t.player->Health.currentHealth;
         t.player->Health.OnDamage(1);
         const bool spared = t.player->Health.currentHealth == before;
         t.player->Health.currentHealth = before;
         return spared;
       }},
      {PowerupType::Speedboost, "SpeedBoost",
       [](auto& p) {
         p.SpeedBoostAmount = 3.0f;
         p.SpeedBoostDuration = 1.5f;
       },
       1.5f, [](ItemsTest& t) { return t.powerups->_SpeedBoost.GetSpeedBoost() == 3.0f; }},
      {PowerupType::DamageMultiplier, "DamageMultiplier",
       [](auto& p) {
         p.DamageMultiplierAmount = 3;
         p.DamageMultiplierDuration = 2.5f;
       },
       2.5f, [](ItemsTest& t) { return t.powerups->_DamageMultiplier.GetDamageMultiplier() == 3; }},
      {PowerupType::InfiniteAmmo, "InfiniteAmmo", [](auto& p) { p.InfiniteAmmoDuration = 1.0f; }, 1.0f,
       [](ItemsTest& t) {
         // A shot spends through the manager: the rounds in the magazine stay.
         const int loaded = t.ammo->currentWeaponCurrentAmmo;
         // An empty magazine proves nothing about a spent round, so it counts as off and the check
         // made during the effect fails.
         if (loaded < 1) return false;
         t.ammo->ReduceAmmo();
         const bool kept = t.ammo->currentWeaponCurrentAmmo == loaded;
         t.ammo->currentWeaponCurrentAmmo = loaded;
         return kept;
       }},
  };
  for (const TimedCase& c : cases) {
    SCOPED_TRACE(c.logName);
    Korvane::Powerups_Pickup* pickup = MakePowerup(c.type);
    c.set(*pickup);
    Touch(pickup);
    EXPECT_FALSE(pickup->gameObject()->activeSelf());
    EXPECT_TRUE(LogHas(std::string("Picked up ") + c.logName));
    ASSERT_NE(Slot(c.type), nullptr);
    // Checked before the comparison, which two missing icons would also pass.
    ASSERT_TRUE(powerups->Icon(c.type)) << "the shipped manager has an icon per kind";
    EXPECT_EQ(Slot(c.type)->Icon->sprite, powerups->Icon(c.type));
    EXPECT_EQ(Slot(c.type)->powerupsCountText->text, "1");
    EXPECT_FALSE(c.on(*this));
    Use(c.type);
    EXPECT_TRUE(c.on(*this));
    EXPECT_EQ(Bars(), 1);
    // The 2 s case is looked at after 1.9 s and again after 2.25 s. Its bar closes at 2.1 s, which
    // leaves 0.15 s of slack for frame steps.
    RunSeconds(c.seconds - 0.1f);
    EXPECT_TRUE(c.on(*this)) << "ended early";
    RunSeconds(0.35f);
    EXPECT_FALSE(c.on(*this)) << "still on after its bar";
    rt.Tick();
    EXPECT_EQ(Bars(), 0);
    EXPECT_EQ(Slot(c.type), nullptr) << "the only one was used";
  }
}

TEST_F(ItemsTest, PowerupPickupShowsItsMessageAndItsLabel) {
  engine::GameObject* label = engine::GameObject::Create("PickupHUD");
  Korvane::Powerups_Pickup* pickup = MakePowerup(PowerupType::Speedboost);
  // Nothing hands the label to the pickup: it is only placed beneath it, with a text inside,
  // before the tick that fills the text in.
  label->transform()->SetParent(pickup->transform(), false);
  auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
  text->transform()->SetParent(label->transform(), false);
  rt.Tick();
  EXPECT_EQ(text->text, "Pickup\nSpeedboost");
  EXPECT_LT(label->transform()->localScale().x, 0.0f) << "mirrored to read right while facing the camera";
  Touch(pickup, 2);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Picked Speedboost"});
  RunSeconds(1.1f);
  EXPECT_TRUE(Messages().empty()) << "a message line lives one second";
}

TEST_F(ItemsTest, StockedSpeedBoostsGreyTheirSlotWhileOneRunsAndTheLastPickupSetsTheDuration) {
  for (int i = 0; i < 2; ++i) Touch(MakePowerup(PowerupType::Speedboost));
  // The stock goes from 2 to 1, back to 2 with the longer pickup and down to 1 again. It never
  // empties, so this one slot pointer serves throughout.
  Korvane::ItemIdentifier_Powerups* slot = Slot(PowerupType::Speedboost);
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->powerupsCountText->text, "2");
  Use(PowerupType::Speedboost);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->powerupsCountText->text, "1");
  EXPECT_EQ(powerups->_SpeedBoost.powerupCount, 1);
  // A second tap while it runs does nothing: the slot is greyed out and not pressable.
  OpenInventory(1);
  EXPECT_FLOAT_EQ(slot->GetComponent<engine::CanvasGroup>()->alpha(), 0.2f);
  Tap(slot);
  EXPECT_EQ(powerups->_SpeedBoost.powerupCount, 1);
  CloseInventory();
  // These pickups keep the duration they come with: the boost still runs after 9.8 s and is over
  // 0.4 s later.
  RunSeconds(9.8f);
  EXPECT_TRUE(powerups->_SpeedBoost.isActive);
  RunSeconds(0.4f);
  EXPECT_FALSE(powerups->_SpeedBoost.isActive);
  EXPECT_FALSE(slot->isActive);
  OpenInventory(1);
  EXPECT_FLOAT_EQ(slot->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  CloseInventory();
  // A pickup of 20 s makes every later use last 20 s.
  Korvane::Powerups_Pickup* longer = MakePowerup(PowerupType::Speedboost);
  longer->SpeedBoostDuration = 20.0f;
  Touch(longer);
  EXPECT_EQ(slot->powerupsCountText->text, "2");
  Use(PowerupType::Speedboost);
  // The stock still held one of the first pickups, yet this use outlasts 15 s, where the earlier
  // boost had ended after about 10 s.
  RunSeconds(15.0f);
  EXPECT_TRUE(powerups->_SpeedBoost.isActive);
  RunSeconds(5.5f);
  EXPECT_FALSE(powerups->_SpeedBoost.isActive);
}

TEST_F(ItemsTest, LastDamageMultiplierRemovesItsSlotAtOnceAndItsBarStillEnds) {
  Touch(MakePowerup(PowerupType::DamageMultiplier));
  // A Ref turns false once the slot is destroyed, which a plain pointer wouldn't show.
  const engine::Ref<Korvane::ItemIdentifier_Powerups> slot = Slot(PowerupType::DamageMultiplier);
  Use(PowerupType::DamageMultiplier);
  EXPECT_FALSE(slot) << "the last one's slot goes at once";
  ASSERT_EQ(Bars(), 1);
  RunSeconds(10.5f);
  EXPECT_FALSE(powerups->_DamageMultiplier.isActive);
  // Idle reads as 0 rather than 1, so a caller can't simply multiply damage by it.
  EXPECT_EQ(powerups->_DamageMultiplier.GetDamageMultiplier(), 0);
  rt.Tick();
  EXPECT_EQ(Bars(), 0);
  // A later pickup brings a fresh slot that can be used.
  Touch(MakePowerup(PowerupType::DamageMultiplier));
  Korvane::ItemIdentifier_Powerups* fresh = Slot(PowerupType::DamageMultiplier);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isActive);
  Use(PowerupType::DamageMultiplier);
  EXPECT_TRUE(powerups->_DamageMultiplier.isActive);
}

TEST_F(ItemsTest, BarDrainsToRedOverItsDuration) {
  Korvane::Powerups_Pickup* pickup = MakePowerup(PowerupType::InfiniteAmmo);
  pickup->InfiniteAmmoDuration = 4.0f;
  Touch(pickup);
  Use(PowerupType::InfiniteAmmo);
  engine::GameObject* hud = engine::ObjectOps::Find("PowerupsHUD");
  ASSERT_EQ(hud->transform()->childCount(), 1);
  auto* bar = hud->transform()->GetChild(0)->GetComponent<Korvane::Powerups_HUD>();
  ASSERT_TRUE(bar && bar->durationSlider && bar->FillImage);
  RunSeconds(2.0f);
  // After 2 of its 4 s the bar stands at (4 - 2) / 4 = 0.5; the tolerance of 0.05 is worth 0.2 s.
  EXPECT_NEAR(bar->durationSlider->value(), 0.5f, 0.05f);
  EXPECT_GT(bar->FillImage->color.r, 0.6f);
  EXPECT_GT(bar->_CanvasGroup->alpha(), 0.95f) << "faded in";
  EXPECT_EQ(bar->transform()->localScale(), engine::Vector3::one());
}

TEST_F(ItemsTest, HealthKitsHealFromTheSameSlotUntilTheStockIsGone) {
  for (int i = 0; i < 2; ++i) {
    Korvane::Powerups_Pickup* kit = MakePowerup(PowerupType::Healthkit);
    kit->healthAmount = 30;
    Touch(kit);
  }
  // Both kits count in full from here: 20 + 30 = 50, then 50 + 30 = 80.
  player->Health.currentHealth = 20;
  Use(PowerupType::Healthkit);
  EXPECT_EQ(player->Health.currentHealth, 50);
  EXPECT_TRUE(LogHas("Consumed Healthkit and added : 30 health points"));
  Korvane::ItemIdentifier_Powerups* slot = Slot(PowerupType::Healthkit);
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->isActive) << "the second kit is still usable";
  Use(PowerupType::Healthkit);
  EXPECT_EQ(player->Health.currentHealth, 80);
  EXPECT_EQ(powerups->_HealthKit.powerupCount, 0);
  rt.Tick();
  EXPECT_EQ(Slot(PowerupType::Healthkit), nullptr);
  EXPECT_EQ(Bars(), 0) << "a kit runs no bar";
}

}  // namespace
}  // namespace itemstest
