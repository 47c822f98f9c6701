#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Log.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/tpkit/MainMenuShopController.h"
#include "game/tpkit/ShopAttributeInitializer.h"

namespace kittest {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using Korvane::MainMenuShopController;

const std::string kUpgradeBtn = "Canvas/UpgradeWeaponBtn";
const std::string kCurrency = "Canvas/Currency/InGameCurrencyText";

MainMenuShopController& Shop() { return *engine::FindObjectOfType<MainMenuShopController>(); }

// The upgrade column of every row shown, in order.
std::vector<std::string> RowUpgradeTexts() {
  std::vector<std::string> out;
  for (const auto& row : Shop().SpawnedAttributes)
    out.push_back(row->GetComponent<Korvane::ShopAttributeInitializer>()->AttributeUpgradeValueText->text);
  return out;
}

class UpgradeShopTest : public KitTest {
 protected:
  void OpenShop() {
    Load("KitUpgradeShop");
    Run(1.1f);  // the fade-in holds the event system
  }
  void ShowWeapon(const std::string& name) {
    for (int i = 0; i < 8 && Shop().currentSelectedWeaponName != name; ++i) Click("Canvas/NextWeaponBtn");
    ASSERT_EQ(Shop().currentSelectedWeaponName, name);
  }
};

// The pistol's three levels bought one after another: each stores its absolute values under the
// weapon's keys, sets its flag, charges its price and goes to disk at once; the last shows MAX,
// and a click there changes nothing.
TEST_F(UpgradeShopTest, EachLevelStoresItsValuesChargesItsPriceAndIsFlushed) {
  OpenShop();
  EXPECT_EQ(TextOf(kCurrency), "1000000 $");
  EXPECT_EQ(TextOf("Canvas/WeaponNameText"), "Pistol");
  EXPECT_EQ(TextOf(kUpgradeBtn + "/Text"), "Upgrade [1500]");
  EXPECT_EQ(RowUpgradeTexts(), (std::vector<std::string>{"[14]", "[5]", "[95]", "[15]"}));
  struct Level {
    int balance;
    float damage, fireRate, range, magazine;
    const char* button;
    std::vector<std::string> rows;
  };
  const Level levels[] = {
      {998500, 14, 5, 95, 15, "Upgrade [3000]", {"[18]", "[6]", "[110]", "[18]"}},
      {995500, 18, 6, 110, 18, "Upgrade [6000]", {"[24]", "[8]", "[130]", "[24]"}},
      {989500, 24, 8, 130, 24, "Upgrade [MAX]", {"[MAX]", "[MAX]", "[MAX]", "[MAX]"}},
  };
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Level& want = levels[k];
    Click(kUpgradeBtn);
    EXPECT_EQ(PlayerPrefs::GetInt("Pistol_" + std::to_string(k)), 1);
    EXPECT_EQ(OnDisk("Pistol_" + std::to_string(k)), 1);
    EXPECT_EQ(OnDisk("InGameCurrency"), want.balance);
    EXPECT_EQ(TextOf(kCurrency), std::to_string(want.balance) + " $");
    EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_Damage"), want.damage);
    EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_fireRate"), want.fireRate);
    EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_ShootRange"), want.range);
    EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_AmmoCapacity"), want.magazine);
    EXPECT_EQ(TextOf("Canvas/WeaponCurrentLevelText"), "LV " + std::to_string(k + 1));
    EXPECT_EQ(TextOf(kUpgradeBtn + "/Text"), want.button);
    EXPECT_EQ(RowUpgradeTexts(), want.rows);
  }
  EXPECT_EQ(Shop().currentSelectedUpgradePrice, 0);
  Click(kUpgradeBtn);
  EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), 989500);
  EXPECT_FALSE(PlayerPrefs::HasKey("Pistol_3"));
  EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_Damage"), 24.0f);
}

// The level the button buys is found anew for each weapon shown: after the pistol's first level
// (whose next is level 1), a click on the fully bought knife must not store the knife's level 1
// again over its level 2.
TEST_F(UpgradeShopTest, AtMaximumAClickWritesNoLevelLeftOverFromAnotherWeapon) {
  OpenShop();
  Click("Canvas/PreviousWeaponBtn");  // from the first weapon round to the last
  ASSERT_EQ(Shop().currentSelectedWeaponName, "Knife");
  for (int k = 0; k < 3; ++k) Click(kUpgradeBtn);
  ASSERT_EQ(TextOf(kUpgradeBtn + "/Text"), "Upgrade [MAX]");
  ASSERT_EQ(PlayerPrefs::GetFloat("Knife_Damage"), 60.0f);
  Click("Canvas/NextWeaponBtn");  // and from the last round to the first
  ASSERT_EQ(Shop().currentSelectedWeaponName, "Pistol");
  Click(kUpgradeBtn);
  ASSERT_EQ(Shop().currentSelectedUpgradeCount, 1);
  const int balance = PlayerPrefs::GetInt("InGameCurrency");

  Click("Canvas/PreviousWeaponBtn");
  Click(kUpgradeBtn);
  EXPECT_EQ(PlayerPrefs::GetFloat("Knife_Damage"), 60.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Knife_AttackDistance"), 4.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), balance);
  EXPECT_FALSE(PlayerPrefs::HasKey("Knife_3"));
}

// A balance one short of the price buys nothing; the exact price buys the level and leaves 0.
TEST_F(UpgradeShopTest, TheBalanceMustCoverThePrice) {
  struct Case {
    int balance;
    bool bought;
  };
  for (const Case c : {Case{1499, false}, Case{1500, true}}) {
    SCOPED_TRACE(c.balance);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("InGameCurrency", c.balance);
    OpenShop();
    Click(kUpgradeBtn);
    EXPECT_EQ(PlayerPrefs::HasKey("Pistol_0"), c.bought);
    EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_Damage"), c.bought ? 14.0f : 10.0f);
    EXPECT_EQ(TextOf(kCurrency), std::to_string(c.bought ? 0 : c.balance) + " $");
    EXPECT_EQ(TextOf("Canvas/WeaponCurrentLevelText"), c.bought ? "LV 1" : "LV 0");
  }
}

// Opening the shop puts every attribute back to its base value, and then the values of the
// levels bought on top: what a level reads after a visit to the shop is what was bought.
TEST_F(UpgradeShopTest, OpeningTheShopAgainKeepsTheBoughtValues) {
  OpenShop();
  Click(kUpgradeBtn);
  Click(kUpgradeBtn);
  ShowWeapon("Knife");
  Click(kUpgradeBtn);
  PlayerPrefs::SetFloat("Rifle_Damage", 55.0f);  // not bought: the reset takes it back

  OpenShop();
  EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_Damage"), 18.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_fireRate"), 6.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Pistol_AmmoCapacity"), 18.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Knife_Damage"), 32.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Knife_AttackDistance"), 3.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("Rifle_Damage"), 12.0f);
  EXPECT_EQ(PlayerPrefs::GetFloat("SniperRifle_ShootRange"), 250.0f);
  EXPECT_EQ(TextOf("Canvas/WeaponCurrentLevelText"), "LV 2");
  EXPECT_EQ(TextOf(kUpgradeBtn + "/Text"), "Upgrade [6000]");
}

// A stored balance below 0 reads as 0 with a log line and is not written back; a fresh store
// shows the starting balance.
TEST_F(UpgradeShopTest, ABalanceBelowZeroReadsAsZero) {
  PlayerPrefs::SetInt("InGameCurrency", -5);
  OpenShop();
  EXPECT_EQ(TextOf(kCurrency), "0 $");
  EXPECT_TRUE(Log::Contains("stored InGameCurrency -5 is below 0"));
  EXPECT_EQ(PlayerPrefs::GetInt("InGameCurrency"), -5);
  Click(kUpgradeBtn);
  EXPECT_FALSE(PlayerPrefs::HasKey("Pistol_0"));
}

// The previews are the weapons' composed models, one shown at a time on the turntable, with none
// of a weapon's own components: a shooter or a melee weapon in the shop would take input.
TEST_F(UpgradeShopTest, EachWeaponShowsItsComposedModelAlone) {
  OpenShop();
  EXPECT_TRUE(engine::FindObjectsOfType<Korvane::WeaponShooter>(true).empty());
  EXPECT_TRUE(engine::FindObjectsOfType<Korvane::WeaponMelee>(true).empty());
  const auto& defs = Shop().attributesDefinitions;
  for (size_t shown = 0; shown < defs.size(); ++shown) {
    SCOPED_TRACE(defs[shown].WeaponName);
    ShowWeapon(defs[shown].WeaponName);
    for (size_t i = 0; i < defs.size(); ++i) {
      engine::GameObject* model = defs[i].WeaponMesh.Get();
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(model->transform()->parent(), Shop().WeaponsMeshContainer.Get());
      EXPECT_EQ(model->activeSelf(), i == shown) << defs[i].WeaponName;
    }
    // the plain-box previews had at most seven parts; every composed model has more
    EXPECT_GE(defs[shown].WeaponMesh->GetComponentsInChildren<engine::MeshRenderer>().size(), 10u);
  }
}

}  // namespace
}  // namespace kittest
