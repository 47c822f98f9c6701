#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveSlotsFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/WeaponMelee.h"
#include "game/tpkit/PlayerSaveRecord.h"
#include "game/tpkit/SaveUIController.h"

namespace savetest {

using engine::PlayerPrefs;

std::vector<std::string> SaveSlotWeaponNames(const Korvane::WeaponHandler& h) {
  std::vector<std::string> names;
  for (const auto& w : h.Weapons) names.push_back(w.WeaponName);
  return names;
}

// Saved at a save point through the panel, changed afterwards, loaded from the pause panel:
// the level comes back as it was saved.
TEST_F(SaveSlotsTest, SaveThenLoadBringsBackWeaponsRoundsThrowablesPlaceAndHealth) {
  LoadKitLevel();
  const std::vector<std::string> authored = SaveSlotWeaponNames(Weapons());
  ASSERT_EQ(authored.size(), 6u);
  Korvane::WeaponShooter* pistol = Shooter("Pistol");
  Korvane::WeaponShooter* rifle = Shooter("Rifle");
  ASSERT_TRUE(pistol && rifle);
  pistol->shooterProperties.currentAmmo = 5;
  pistol->shooterProperties.totalAmmo = 41;
  rifle->shooterProperties.currentAmmo = 17;
  rifle->shooterProperties.totalAmmo = 90;
  ASSERT_EQ(Throwables().AllThrowables.size(), 2u);
  Throwables().AllThrowables[0]._ItemQuantity = 1;
  Player().Health.currentHealth = 63;
  std::vector<engine::Vector3> poses;
  for (const auto& w : Weapons().Weapons) poses.push_back(w.originalWeaponPosition);

  SaveAt("Save Point (Yard)", 1);
  EXPECT_TRUE(Logged("Data Saved with key : KitSlot1"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "resumed";
  const engine::Vector3 savedAt = Player().transform()->position();
  for (size_t i = 0; i < poses.size(); ++i)
    EXPECT_EQ(Weapons().Weapons[i].originalWeaponPosition, poses[i]) << "saving leaves the live hold poses alone";
  EXPECT_EQ(TextOf("Panels/SaveUI/Slot 1/ProgressText"), "Yard entrance");
  EXPECT_EQ(PlayerPrefs::GetString("KitSlot1_LoadedScene"), "KitLevel");

  // Play on: everything moves away from the save.
  pistol->shooterProperties.currentAmmo = 1;
  pistol->shooterProperties.totalAmmo = 0;
  Throwables().AllThrowables[0]._ItemQuantity = 0;
  Player().Health.currentHealth = 20;
  StandOn("Save Point (Crates)");

  LoadFromPause(1);
  EXPECT_TRUE(Logged("Data Retrieved from Key : KitSlot1"));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_LT((Player().transform()->position() - savedAt).magnitude(), 0.05f);
  EXPECT_EQ(Player().Health.currentHealth, 63);
  EXPECT_EQ(SaveSlotWeaponNames(Weapons()), authored);
  pistol = Shooter("Pistol");
  rifle = Shooter("Rifle");
  EXPECT_EQ(pistol->shooterProperties.currentAmmo, 5);
  EXPECT_EQ(pistol->shooterProperties.totalAmmo, 41);
  EXPECT_EQ(rifle->shooterProperties.currentAmmo, 17);
  EXPECT_EQ(rifle->shooterProperties.totalAmmo, 90);
  for (const auto& w : Weapons().Weapons) {
    EXPECT_TRUE(w.WeaponObject) << w.WeaponName;
    EXPECT_TRUE(w.UIIcon) << w.WeaponName << ": icons come back by name";
    EXPECT_NE(w.originalWeaponPosition, engine::Vector3::zero()) << w.WeaponName << ": hold pose of the scene";
  }
  ASSERT_EQ(Throwables().AllThrowables.size(), 2u);
  const Korvane::Throwables& grenade = Throwables().AllThrowables[0];
  EXPECT_EQ(grenade.ItemName, "Grenade");
  EXPECT_EQ(grenade._ItemQuantity, 1);
  EXPECT_TRUE(grenade.Throwable && grenade._ThrowableItem && grenade._ItemIcon) << "found again by name";
  EXPECT_EQ(grenade.Key(), "Grenade");
  EXPECT_EQ(TextOf("Player/HUD/ThrowablesHUD/ThrowableItemQuantityText"), "1");
}

// Two slots saved at two points both load, each to its own point; the last one saved is the one
// a level start restores, and a slot never saved keeps its authored label, also after a restart.
TEST_F(SaveSlotsTest, SlotAThenSlotBBothLoadAndTheLastNamesB) {
  LoadKitLevel();
  SaveAt("Save Point (Yard)", 1);
  const engine::Vector3 yard = Player().transform()->position();
  SaveAt("Save Point (Crates)", 2);
  const engine::Vector3 crates = Player().transform()->position();
  EXPECT_EQ(PlayerPrefs::GetString(Korvane::PlayerSaver::kLastSavedKey), "KitSlot2");
  // On disk at once, label included: a phone may close the app right after the click.
  EXPECT_EQ(OnDisk(Korvane::PlayerSaver::kLastSavedKey), "KitSlot2");
  EXPECT_EQ(OnDisk("KitSlot2_LoadedScene"), "KitLevel");
  EXPECT_EQ(OnDisk("KitSlot2_ProgressMsg"), "Among the crates");
  EXPECT_EQ(OnDisk("KitSlot2"), PlayerPrefs::GetString("KitSlot2"));

  LoadFromPause(1);
  EXPECT_LT((Player().transform()->position() - yard).magnitude(), 0.05f);
  LoadFromPause(2);
  EXPECT_LT((Player().transform()->position() - crates).magnitude(), 0.05f);

  // After a restart the level opens at the last slot saved, and the slots keep their labels.
  Restart();
  LoadKitLevel();
  EXPECT_TRUE(Logged("Data Retrieved from Key : KitSlot2"));
  EXPECT_LT((Player().transform()->position() - crates).magnitude(), 0.05f);
  Press(engine::KeyCode::Escape);
  Click("Panels/PauseMenuUI/LoadGameButton");
  EXPECT_EQ(TextOf("Panels/LoadUI/Slot 1/ProgressText"), "Yard entrance");
  EXPECT_EQ(TextOf("Panels/LoadUI/Slot 2/ProgressText"), "Among the crates");
  EXPECT_EQ(TextOf("Panels/LoadUI/Slot 3/ProgressText"), "Empty slot");
  Click("Panels/LoadUI/Slot 3");  // never saved: nothing happens
  EXPECT_TRUE(Find("Panels/LoadUI")->activeSelf());
  Click("Panels/LoadUI/BackButton");
  EXPECT_TRUE(Find("Panels/PauseMenuUI")->activeSelf());
}

// A slot that does not read is logged, kept as it is, and the level starts as authored.
TEST_F(SaveSlotsTest, AnUnreadableSlotIsLoggedKeptAndTheLevelStartsAsAuthored) {
  const std::string broken = R"({"SlotKey": "KitSlot1", "PlayerCurrentHealth": -4, "PlayerPosition": {"x": 9, "y": 0, "z": 9}})";
  PlayerPrefs::SetString("KitSlot1", broken);
  PlayerPrefs::SetString("KitSlot1_LoadedScene", "KitLevel");
  PlayerPrefs::SetString(Korvane::PlayerSaver::kLastSavedKey, "KitSlot1");
  LoadKitLevel();
  EXPECT_TRUE(Logged("PlayerSaver: slot 'KitSlot1' could not be read: PlayerCurrentHealth: expected an integer"));
  EXPECT_LT(Player().transform()->position().magnitude(), 0.5f) << "the authored start";
  EXPECT_EQ(Player().Health.currentHealth, 100);
  EXPECT_EQ(Weapons().Weapons.size(), 6u);
  EXPECT_FALSE(Saver().InvokeOnResumeEvent);
  Seconds(1.0f);
  EXPECT_EQ(PlayerPrefs::GetString("KitSlot1"), broken) << "neither deleted nor overwritten";
  EXPECT_EQ(PlayerPrefs::GetString(Korvane::PlayerSaver::kLastSavedKey), "KitSlot1");
}

// The kit menu's load panel lists the slots a level saved and reopens the level where it was saved.
TEST_F(SaveSlotsTest, TheKitMenusLoadPanelReopensASavedLevel) {
  LoadKitLevel();
  SaveAt("Save Point (Crates)", 2);
  const engine::Vector3 savedAt = Player().transform()->position();
  Press(engine::KeyCode::Escape);
  Click("Panels/PauseMenuUI/MainMenuButton");
  Seconds(1.5f);  // the menu fades in
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main Menu");
  EXPECT_EQ(TextOf("Canvas/Panels/LoadPanel/LoadSlot2/ProgressText"), "Among the crates");
  EXPECT_EQ(TextOf("Canvas/Panels/LoadPanel/LoadSlot1/ProgressText"), "Empty slot");
  Click("Canvas/LoadButton");
  Seconds(1.0f);  // the panel slides in
  Click("Canvas/Panels/LoadPanel/LoadSlot1");
  Seconds(0.5f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main Menu") << "an empty slot loads nothing";
  Click("Canvas/Panels/LoadPanel/LoadSlot2");
  Seconds(1.5f);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "KitLevel");
  EXPECT_TRUE(Logged("Data Retrieved from Key : KitSlot2"));
  EXPECT_LT((Player().transform()->position() - savedAt).magnitude(), 0.3f);
}

// A last save made in another level does not move the player here.
TEST_F(SaveSlotsTest, ALastSaveOfAnotherLevelLeavesThisLevelAsAuthored) {
  const std::string slot = R"({"SlotKey": "KitSlot1", "PlayerCurrentHealth": 40, "PlayerPosition": {"x": 9, "y": 0, "z": 9}, "PlayerWeapons": [], "PlayerThrowables": []})";
  PlayerPrefs::SetString("KitSlot1", slot);
  PlayerPrefs::SetString("KitSlot1_LoadedScene", "KitWaves");
  PlayerPrefs::SetString(Korvane::PlayerSaver::kLastSavedKey, "KitSlot1");
  LoadKitLevel();
  EXPECT_TRUE(Logged("PlayerSaver: slot 'KitSlot1' was saved in 'KitWaves', not in 'KitLevel'; the level starts as authored"));
  EXPECT_LT(Player().transform()->position().magnitude(), 0.5f) << "the authored start";
  EXPECT_EQ(Player().Health.currentHealth, 100);
  EXPECT_EQ(PlayerPrefs::GetString("KitSlot1"), slot) << "the slot stays for its own level";
}

// A slot whose scene is not a kit level of the build loads nothing.
TEST_F(SaveSlotsTest, ASlotNamingAnUnknownSceneLoadsNothing) {
  LoadKitLevel();
  SaveAt("Save Point (Yard)", 1);
  for (const std::string scene : {"Nowhere", "Sample", "scenes/KitLevel.json", ""}) {
    engine::Log::Clear();
    PlayerPrefs::SetString("KitSlot1_LoadedScene", scene);
    PlayerPrefs::SetString(Korvane::PlayerSaver::kLastSavedKey, "KitSlot2");
    engine::GameObject* before = Find("Player");
    Press(engine::KeyCode::Escape);
    Click("Panels/PauseMenuUI/LoadGameButton");
    Click("Panels/LoadUI/Slot 1");
    Seconds(0.2f);
    EXPECT_TRUE(Logged("LoadSlotsHelper: slot KitSlot1 names unknown scene '" + scene + "'")) << scene;
    EXPECT_EQ(Find("Player"), before) << scene << ": the level stays";
    EXPECT_TRUE(Find("Panels/LoadUI")->activeSelf()) << scene;
    EXPECT_EQ(engine::Time::timeScale(), Korvane::SaveUIController::kPausedTimeScale) << scene;
    EXPECT_EQ(PlayerPrefs::GetString(Korvane::PlayerSaver::kLastSavedKey), "KitSlot2") << scene;
    Click("Panels/LoadUI/BackButton");
    Click("Panels/PauseMenuUI/ResumeButton");
  }
}

// Saved weapons without an object in this scene are dropped one by one; a slot left with none
// keeps the scene's own list.
TEST_F(SaveSlotsTest, SavedWeaponsWithoutAWeaponObjectAreDropped) {
  Korvane::PlayerSaveRecord record;
  record.SlotKey = "KitSlot1";
  record.PlayerCurrentHealth = 80;
  Korvane::WeaponClassification rifle, plasma, thrown;
  rifle.WeaponName = "Rifle";
  rifle.Ammo = 33;
  rifle.CurrentAmmo = 7;
  rifle.Capacity = 30;
  plasma.WeaponName = "Plasma Gun";
  thrown.WeaponName = "Grenade";
  thrown.WeaponType = Korvane::WeaponType::Throwable;  // never matched by the helper
  Korvane::WeaponClassification knife;
  knife.WeaponName = "Pistol";
  knife.WeaponType = Korvane::WeaponType::Melee;  // a melee record of a firearm's name finds no knife
  record.PlayerWeapons = {plasma, rifle, thrown, knife};
  Korvane::Throwables grenade, smoke;
  grenade.ItemName = "Grenade";
  grenade._ItemQuantity = 2;
  smoke.ItemName = "Smoke";
  record.PlayerThrowables = {smoke, grenade};

  struct Case {
    std::vector<Korvane::WeaponClassification> weapons;
    std::vector<std::string> expected;
    std::vector<std::string> dropped;
  };
  const std::vector<Case> cases = {
      {{plasma, rifle, thrown, knife}, {"Rifle"}, {"Plasma Gun", "Grenade", "Pistol"}},
      {{plasma, thrown}, {"Pistol", "Rifle", "Launcher", "Knife", "HeavyMachineGun", "SniperRifle"}, {"Plasma Gun"}},
  };
  for (const Case& c : cases) {
    engine::Log::Clear();
    record.PlayerWeapons = c.weapons;
    PlayerPrefs::SetString("KitSlot1", record.ToJson());
    PlayerPrefs::SetString("KitSlot1_LoadedScene", "KitLevel");
    PlayerPrefs::SetString(Korvane::PlayerSaver::kLastSavedKey, "KitSlot1");
    LoadKitLevel();
    EXPECT_EQ(SaveSlotWeaponNames(Weapons()), c.expected);
    for (const std::string& name : c.dropped)
      EXPECT_TRUE(Logged("PlayerSaver: weapon '" + name + "' of slot 'KitSlot1' has no weapon object")) << name;
    EXPECT_EQ(Player().Health.currentHealth, 80) << "the rest of the slot still restores";
  }
  EXPECT_TRUE(Logged("no weapon of slot 'KitSlot1' is in this scene; the scene's weapons stay"));
  LoadKitLevel();  // the first case again, to see the kept rifle armed with the slot's rounds
  record.PlayerWeapons = cases[0].weapons;
  PlayerPrefs::SetString("KitSlot1", record.ToJson());
  LoadKitLevel();
  EXPECT_EQ(Shooter("Rifle")->shooterProperties.totalAmmo, 33);
  EXPECT_EQ(Shooter("Rifle")->shooterProperties.currentAmmo, 7);
  ASSERT_EQ(Throwables().AllThrowables.size(), 1u) << "a throwable without a hand model goes the same way";
  EXPECT_EQ(Throwables().AllThrowables[0].Key(), "Grenade");
  EXPECT_EQ(Throwables().AllThrowables[0]._ItemQuantity, 2);
  EXPECT_TRUE(Logged("PlayerSaver: throwable 'Smoke' of slot 'KitSlot1' has no hand model in this scene; it is dropped"));
}

// After a load, the first save point entered replays its predecessors' resume events and its
// own, once; returning to the main menu forgets the slot.
TEST_F(SaveSlotsTest, ResumeEventsFireOnceAfterALoadAndTheMenuForgetsTheSlot) {
  LoadKitLevel();
  SaveAt("Save Point (Crates)", 1);
  StandOn("Save Point (Yard)");
  EXPECT_FALSE(Find("World/Save Point (Yard)/Beacon")->activeSelf()) << "no resume without a load";
  EXPECT_FALSE(Find("World/Save Point (Crates)/Beacon")->activeSelf());

  // The slot puts the player back inside the crates' point: the first touch after the load.
  LoadFromPause(1);
  EXPECT_TRUE(Find("World/Save Point (Yard)/Beacon")->activeSelf()) << "the earlier point's events";
  EXPECT_TRUE(Find("World/Save Point (Crates)/Beacon")->activeSelf()) << "and its own";
  EXPECT_FALSE(Saver().InvokeOnResumeEvent);
  Find("World/Save Point (Yard)/Beacon")->SetActive(false);
  Find("World/Save Point (Crates)/Beacon")->SetActive(false);
  StandOn("Save Point (Yard)");
  StandOn("Save Point (Crates)");
  EXPECT_FALSE(Find("World/Save Point (Yard)/Beacon")->activeSelf()) << "once";
  EXPECT_FALSE(Find("World/Save Point (Crates)/Beacon")->activeSelf()) << "once";

  // A menu scene missing from the build: the button says so and the slot stays.
  auto* ui = Korvane::SaveUIController::Instance.Get();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->MainMenuSceneName, "Main Menu");
  ui->MainMenuSceneName = "Nowhere";
  Press(engine::KeyCode::Escape);
  Click("Panels/PauseMenuUI/MainMenuButton");
  EXPECT_TRUE(Logged("SaveUIController: main menu scene 'Nowhere' is not in the build"));
  EXPECT_EQ(PlayerPrefs::GetString(Korvane::PlayerSaver::kLastSavedKey), "KitSlot1");
  ui->MainMenuSceneName = "Main Menu";
  Click("Panels/PauseMenuUI/MainMenuButton");
  Seconds(0.1f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Main Menu");
  EXPECT_FALSE(PlayerPrefs::HasKey(Korvane::PlayerSaver::kLastSavedKey));
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace savetest

namespace savetest {

// A death in the kit level ends on the overlay, whose tap reopens the level at the last save.
TEST_F(SaveSlotsTest, ADeathGoesBackToTheLastSave) {
  LoadKitLevel();
  Player().Health.currentHealth = 70;
  SaveAt("Save Point (Yard)", 1);
  const engine::Vector3 yard = Player().transform()->position();
  StandOn("Save Point (Crates)");
  Player().Health.OnDamage(1000);
  Seconds(5.0f);
  ASSERT_TRUE(Find("Panels/GameOver/GameOverUI")->activeSelf());
  Press(engine::KeyCode::Space);
  Seconds(1.0f);
  EXPECT_TRUE(Logged("Data Retrieved from Key : KitSlot1"));
  EXPECT_LT((Player().transform()->position() - yard).magnitude(), 0.05f);
  EXPECT_EQ(Player().Health.currentHealth, 70);
  EXPECT_FALSE(Find("Panels/GameOver/GameOverUI")->activeSelf());
}

}  // namespace savetest
