/*
 * Prepares a player, a preferences store and a list of weapons for the handler tests. SetUp opens
 * the store and builds the player and ammunition manager. A test then either calls Arm, which ends
 * with weapon 0 in hand, or calls MakeWeapon and AddHandler itself to adjust things before
 * start-up runs. AddHandler keeps the order of the weapons list, so one index serves both that
 * list and the handler's entries.
 */
#include "WeaponHandlerFixture.h"

#include "engine/prefs/PreferencesSystem.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"

namespace fpstest {

void HandlerTest::SetUp() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The suite name is part of the directory name because several suites share this fixture.
  std::string stem = std::string(info->test_suite_name()) + "_" + info->name();
  for (char& c : stem)
    if (c == '/') c = '_';
  prefsDir = std::filesystem::temp_directory_path() / ("handler_test_" + stem);
  std::filesystem::remove_all(prefsDir);
  std::filesystem::create_directories(prefsDir);
  // Opened before the player is built, so preference reads during that set-up would meet this
  // test's file.
  rt.System<engine::PreferencesSystem>().OpenAt(prefsDir / "prefs.db");
  PlayerTest::SetUp();
  player->Inputs.usingMobileInputs = true;  // the tests set the input bools themselves
  ammo = engine::GameObject::Create("Ammo")->AddComponent<Korvane::gc_AmmoManager>();
}

void HandlerTest::TearDown() {
  rt.System<engine::PreferencesSystem>().store().Close();
  std::error_code ec;
  std::filesystem::remove_all(prefsDir, ec);
}

engine::GameObject* HandlerTest::MakeWeapon(const WeaponDesc& desc) {
  // Taken before the push at the end, so it is the new weapon's own index: the third weapon gets
  // index 2 and x = 0.2.
  const int index = static_cast<int>(weapons.size());
  engine::GameObject* weapon = engine::GameObject::Create(desc.name);
  weapon->layer = 9;
  weapon->transform()->SetParent(camera, false);
  weapon->transform()->SetLocalPosition(ScenePose(index));
  auto* motion = weapon->AddComponent<Korvane::WeaponProceduralKorvane>();
  motion->weaponType = desc.type;
  motion->DebugTransform = true;
  motion->_equipSway.equipPositionOffset = {0.0f, -0.5f, 0.0f};
  motion->_equipSway.equipRotationOffset = {40.0f, 0.0f, 0.0f};
  if (desc.type == Korvane::WeaponType::Melee) {
    auto* melee = weapon->AddComponent<Korvane::WeaponMelee>();
    // Name and ownership go on the weapon's component only. The handler's entry starts with just
    // the transform and is filled during its set-up.
    melee->WeaponName = desc.name;
    melee->isAvailable = desc.owned;
  } else {
    auto* shooter = weapon->AddComponent<Korvane::WeaponShooter>();
    shooter->WeaponName = desc.name;
    shooter->isAvailable = desc.owned;
  }
  weapons.push_back(weapon);
  return weapon;
}

void HandlerTest::AddHandler() {
  handler = playerObject->AddComponent<Korvane::WeaponHandler>();
  for (engine::GameObject* w : weapons) {
    Korvane::WeaponClassification entry;
    entry.WeaponObject = w->transform();
    handler->Weapons.push_back(entry);
  }
}

// With the default of 1 s about 108 frames run, or 1.8 s, roughly 0.1 s beyond the end of the
// first draw.
void HandlerTest::Arm(const std::vector<WeaponDesc>& descs, float equipDuration) {
  for (const WeaponDesc& s : descs)
    MakeWeapon(s)->GetComponent<Korvane::WeaponProceduralKorvane>()->_equipSway.equipDuration = equipDuration;
  AddHandler();
  // Set-up at 0.1 s, first equip at 0.2 s, its draw from 0.7 s for equipDuration.
  rt.RunFrames(static_cast<int>((0.8f + equipDuration) * 60.0f));
  PutInHand(0);
}

// Leaves exactly one weapon active and points the ammunition manager at the same one. The index
// must be valid, since the lookup is not range-checked.
void HandlerTest::PutInHand(int index) {
  for (size_t i = 0; i < weapons.size(); ++i) weapons[i]->SetActive(static_cast<int>(i) == index);
  ammo->_currentWeapon = weapons[static_cast<size_t>(index)]->transform();
}

Korvane::WeaponProceduralKorvane* HandlerTest::Motion(int index) const {
  return weapons[static_cast<size_t>(index)]->GetComponent<Korvane::WeaponProceduralKorvane>();
}

}  // namespace fpstest
