#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/io/AppData.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fps/ButtonInput.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/menus/GunUnlockScript.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/menus/SetLatestWeapon.h"
#include "game/menus/ShowChangeGunTutorial.h"
#include "game/menus/WeaponID.h"
#include "game/services/AdsIDS.h"

namespace menutest {
namespace {

using engine::Log;
using engine::PlayerPrefs;

// The reward panel as a level carries it: a canvas group, a picture and a name, and `guns`
// entries of pictures and names for weapons 1 .. guns.
struct RewardPanel {
  GunUnlockScript* script;
  engine::GameObject* go;
  engine::CanvasGroup* group;
  explicit RewardPanel(int guns) {
    go = engine::GameObject::Create("GunUnlockPanel");
    group = go->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->interactable = false;
    group->blocksRaycasts = false;
    script = go->AddComponent<GunUnlockScript>();
    script->GunImage = engine::GameObject::Create("Picture")->AddComponent<engine::Image>();
    script->GunNameText = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
    script->GunNameText->text = "before";
    for (int n = 1; n <= guns; ++n) {
      GunInfo info;
      info.Name = "Gun " + std::to_string(n);
      info.GunImage = engine::Sprite::Create(nullptr, engine::Rect{}, {0.5f, 0.5f});
      script->Guns.push_back(info);
    }
  }
};

// The reward levels give their weapon once: the panel shows it the first time and hides itself
// when the weapon is owned already; other levels give nothing.
TEST_F(MenuTest, RewardLevelsUnlockTheirWeaponOnce) {
  const struct {
    int level, weapon;
  } rewards[] = {{10, 2}, {12, 3}, {15, 4}, {18, 5}, {21, 6}, {24, 7}, {28, 8}, {32, 9}, {35, 10}, {37, 11}};
  for (const auto& r : rewards) {
    SCOPED_TRACE(r.level);
    MainMenuControllerSc::SelectedLevel = r.level;
    RewardPanel first(11);
    first.script->UnlockGun();
    const std::string key = "Weapon" + std::to_string(r.weapon);
    EXPECT_EQ(OnDisk(key), 1);
    EXPECT_TRUE(first.go->activeSelf());
    EXPECT_EQ(first.group->alpha(), 1.0f);
    EXPECT_TRUE(first.group->interactable);
    EXPECT_TRUE(first.group->blocksRaycasts);
    EXPECT_EQ(first.script->GunNameText->text, "Gun " + std::to_string(r.weapon));
    EXPECT_EQ(first.script->GunImage->sprite, first.script->Guns[static_cast<size_t>(r.weapon - 1)].GunImage);

    Log::Clear();
    RewardPanel again(11);
    again.script->UnlockGun();
    EXPECT_TRUE(Log::Contains("Already Unlocked"));
    EXPECT_FALSE(again.go->activeSelf());
    EXPECT_EQ(again.script->GunNameText->text, "before");
  }
  // Any other level: nothing happens to the panel or the store.
  PlayerPrefs::DeleteAll();
  for (int level : {0, 9, 11, 38, 40}) {
    MainMenuControllerSc::SelectedLevel = level;
    RewardPanel panel(11);
    panel.script->UnlockGun();
    EXPECT_EQ(panel.group->alpha(), 0.0f) << level;
  }
  for (int n = 1; n <= 11; ++n) EXPECT_FALSE(PlayerPrefs::HasKey("Weapon" + std::to_string(n))) << n;
}

// A picture list too short for the weapon: the weapon is still given and saved; the panel keeps
// its old picture and name, and the gap is logged.
TEST_F(MenuTest, AShortPictureListStillUnlocksTheWeapon) {
  RewardPanel panel(3);
  panel.script->UnlockWeapon(6);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon6"), 1);
  EXPECT_EQ(panel.script->GunNameText->text, "before");
  EXPECT_EQ(panel.script->GunImage->sprite, nullptr);
  EXPECT_TRUE(Log::Contains("no picture or name for weapon 6 (Guns has 3 entries)"));
  EXPECT_EQ(OnDisk("Weapon6"), 1);  // flushed at once
}

// A stored value other than 0 or 1: the panel shows with what it had and nothing is written.
TEST_F(MenuTest, AnOddOwnedValueGivesNothing) {
  PlayerPrefs::SetInt("Weapon2", 4);
  RewardPanel panel(11);
  panel.script->UnlockWeapon(2);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon2"), 4);
  EXPECT_TRUE(panel.go->activeSelf());
  EXPECT_EQ(panel.group->alpha(), 1.0f);
  EXPECT_EQ(panel.script->GunNameText->text, "before");
}

// The change-weapon hint: hidden until a single weapon was bought, then shown in one level only.
TEST_F(MenuTest, ChangeWeaponTutorialShowsOnceAfterTheFirstPurchase) {
  auto level = [] {
    engine::GameObject* go = engine::GameObject::Create("ChangeGunTutorial");
    go->AddComponent<ShowChangeGunTutorial>();
    return go->activeSelf();
  };
  EXPECT_FALSE(level());  // nothing bought
  PlayerPrefs::SetInt("BuyAllWeapons", 1);
  EXPECT_FALSE(level());  // buying all does not count
  PlayerPrefs::SetInt("PurchasedGun", 1);
  EXPECT_TRUE(level());
  EXPECT_EQ(OnDisk("ShowTutorial"), 1);  // saved at once
  EXPECT_FALSE(level());
  EXPECT_FALSE(level());
}

// Y presses the change-weapon button for a tenth of a second, only for testers.
TEST_F(MenuTest, TheYShortcutWorksOnlyUnderDebugKeys) {
  engine::GameObject* player = engine::GameObject::Create("Player");
  auto* controller = player->AddComponent<Korvane::KorvaneFPSController>();
  engine::GameObject* holder = engine::GameObject::Create("Weapon Camera");
  auto* latest = holder->AddComponent<SetLatestWeapon>();
  auto* button = engine::GameObject::Create("NextWeaponButton")->AddComponent<Korvane::ButtonInput>();
  button->_ButtonType = Korvane::ButtonInput::ButtonType::NextWeapon;
  button->_player = controller;
  latest->WeaponChangeButton = button;
  const char* names[] = {"Pistol", "Rifle", "Sniper"};
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* gun = engine::GameObject::Create(names[i]);
    gun->transform()->SetParent(holder->transform());
    gun->AddComponent<WeaponID>()->Weapon_ID = i == 2 ? 6 : i + 1;
    gun->SetActive(i == 2);
  }
  EXPECT_EQ(latest->GetCurrentGunID(), 6);
  rt->Tick();

  auto pressY = [&] {
    engine::InputSystem::Get().KeyDown(engine::KeyCode::Y);
    rt->Tick();
    engine::InputSystem::Get().KeyUp(engine::KeyCode::Y);
  };
  pressY();
  EXPECT_FALSE(controller->Inputs.nextWeaponInput);
  EXPECT_FALSE(Log::Contains("Y Key Pressed"));

  AdsIDS::debugKeys = true;
  pressY();
  if (AdsIDS::DebugKeysOn()) {
    EXPECT_TRUE(Log::Contains("Y Key Pressed"));
    EXPECT_TRUE(Log::Contains("CurrentGun ID = 6 : LastGunID = 3"));
    EXPECT_TRUE(controller->Inputs.nextWeaponInput);
    for (int i = 0; i < 12; ++i) rt->Tick();  // 0.2 s at the fixed step
    EXPECT_FALSE(controller->Inputs.nextWeaponInput);
  } else {
    EXPECT_FALSE(Log::Contains("Y Key Pressed"));  // release build
  }
}

}  // namespace
}  // namespace menutest
