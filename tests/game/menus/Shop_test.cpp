#include <gtest/gtest.h>

#include <string>

#include "MenuFixture.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/runtime/Log.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/menus/WeaponHelperScript.h"

namespace menutest {
namespace {

using engine::Log;
using engine::PlayerPrefs;

const std::string kBox = "ShopCanvas/ShopPanel/Box";
constexpr int kBuyAllPrice = 6000;

MainMenuControllerSc& Menu() { return *engine::FindObjectOfType<MainMenuControllerSc>(); }
bool On(const std::string& path) { return MenuTest::Get(path).activeInHierarchy(); }
WeaponHelperScript& Helper(int index) {
  return *Menu().AvailableGuns[static_cast<size_t>(index)]->GetComponent<WeaponHelperScript>();
}

class ShopTest : public MenuTest {
 protected:
  void OpenShop() {
    LoadMenu();
    Click("Canvas/ShopButton");
    ASSERT_TRUE(On("ShopCanvas/ShopPanel"));
  }
  void ShowEntry(int index) {
    while (Menu().CurrentGun != index) Click(kBox + "/NextGun");
  }
};

// Every weapon the levels hand out is on sale, numbered by its place in the shop, the pistol
// and the knife (owned from the start) free; the entries show their name, price and owned
// state as the player browses both ways.
TEST_F(ShopTest, ShopListsEveryWeaponWithPriceAndOwnedStateAndBrowsesRound) {
  OpenShop();
  MainMenuControllerSc& menu = Menu();
  ASSERT_EQ(menu.AvailableGuns.size(), 6u);
  const char* names[] = {"PISTOL", "RIFLE", "LAUNCHER", "KNIFE", "HEAVY MACHINE GUN", "SNIPER RIFLE"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Helper(i).WeaponID, i + 1);
    EXPECT_EQ(Helper(i).WeaponName, names[i]);
    const bool free = i == 0 || i == 3;
    EXPECT_EQ(Helper(i).isFree, free);
    EXPECT_GT(Helper(i).WeaponPrice, free ? -1 : 0);
  }
  EXPECT_EQ(TextOf(kBox + "/BuyAllWeapons/BuyAllGunsPriceText"), std::to_string(kBuyAllPrice));
  // The pistol shows first, owned.
  EXPECT_EQ(TextOf(kBox + "/ItemName"), "PISTOL");
  EXPECT_FALSE(On(kBox + "/BuyButton"));
  EXPECT_TRUE(On(kBox + "/Owned"));

  Click(kBox + "/NextGun");
  EXPECT_EQ(menu.CurrentGun, 1);
  EXPECT_TRUE(On(kBox + "/Guns/Rifle"));
  EXPECT_FALSE(On(kBox + "/Guns/Pistol"));
  EXPECT_EQ(TextOf(kBox + "/ItemName"), "RIFLE");
  EXPECT_TRUE(On(kBox + "/BuyButton"));
  EXPECT_EQ(TextOf(kBox + "/BuyButton/Price"), std::to_string(Helper(1).WeaponPrice));

  Click(kBox + "/PreviousGun");
  Click(kBox + "/PreviousGun");
  EXPECT_EQ(menu.CurrentGun, 5);  // back from the first: the last
  EXPECT_TRUE(On(kBox + "/Guns/Sniper"));
  Tap(kBox + "/NextGun");
  EXPECT_EQ(menu.CurrentGun, 0);  // past the last: the first
  EXPECT_EQ(TextOf(kBox + "/ItemName"), "PISTOL");
}

// One weapon bought with the buy button: the balance is compared before anything is taken.
TEST_F(ShopTest, BuyingOneWeapon) {
  struct Case {
    const char* what;
    int coins;     // before; -1: the weapon's price exactly
    bool owned;    // "Weapon2" = 1 beforehand
    bool bought;
  } cases[] = {
      {"enough coins", 5000, false, true},
      {"the price exactly", -1, false, true},
      {"one coin short", -2, false, false},
      {"no coins", 0, false, false},
      {"owned already", 5000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    PlayerPrefs::DeleteAll();
    Log::Clear();
    OpenShop();
    const int price = Helper(1).WeaponPrice;
    const int coins = c.coins == -1 ? price : c.coins == -2 ? price - 1 : c.coins;
    PlayerPrefs::SetInt("Coins", coins);
    if (c.owned) PlayerPrefs::SetInt("Weapon2", 1);
    ShowEntry(1);
    // Pressed where the buy button sits, shown or not.
    Click(kBox + "/BuyButton");
    // The button is hidden for an owned weapon; a call that gets through anyway charges nothing.
    if (c.owned) Menu().OnClickBuyButton();
    EXPECT_EQ(PlayerPrefs::GetInt("Weapon2"), c.bought || c.owned ? 1 : 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.bought ? coins - price : coins);
    EXPECT_EQ(PlayerPrefs::GetInt("PurchasedGun"), c.bought ? 1 : 0);
    if (c.bought) {
      EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), std::to_string(coins - price));
    }
    const bool refused = !c.bought && !c.owned;
    EXPECT_EQ(On(kBox + "/BuyButton"), refused);
    EXPECT_EQ(On(kBox + "/PurchaseSuccessful"), c.bought);
    EXPECT_EQ(On(kBox + "/NotEnoughCash"), refused);
    EXPECT_EQ(Log::Contains("Can Not Buy Gun"), refused);
    EXPECT_EQ(Log::Contains("Bought Weapon 2"), c.bought);
    if (c.bought) {
      // Flushed before it reports success.
      EXPECT_EQ(OnDisk("Weapon2"), 1);
      EXPECT_EQ(OnDisk("Coins"), coins - price);
    }
  }
}

// Refusal, then success: each feedback panel replaces the other, and a weapon bought with the
// exact balance leaves 0 coins.
TEST_F(ShopTest, FeedbackPanelsReplaceEachOther) {
  OpenShop();
  ShowEntry(1);  // the rifle
  const int price = Helper(1).WeaponPrice;
  Click(kBox + "/BuyButton");
  EXPECT_TRUE(On(kBox + "/NotEnoughCash"));
  PlayerPrefs::SetInt("Coins", price);
  Click(kBox + "/BuyButton");
  EXPECT_FALSE(On(kBox + "/NotEnoughCash"));
  EXPECT_TRUE(On(kBox + "/PurchaseSuccessful"));
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon2"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 0);
  Click(kBox + "/NextGun");
  EXPECT_FALSE(On(kBox + "/PurchaseSuccessful"));
}

// A shop entry past the eleventh would be recorded as nothing: no coins go for it.
TEST_F(ShopTest, AnEntryOutsideTheRecordedNumbersIsRefusedWithoutCharge) {
  OpenShop();
  MainMenuControllerSc& menu = Menu();
  engine::GameObject* sniper = menu.AvailableGuns.back().Get();
  while (menu.AvailableGuns.size() < 12) {
    engine::GameObject* copy = engine::Instantiate(sniper, sniper->transform()->parent());
    copy->GetComponent<WeaponHelperScript>()->WeaponID = static_cast<int>(menu.AvailableGuns.size()) + 1;
    menu.AvailableGuns.push_back(copy);
  }
  PlayerPrefs::SetInt("Coins", 100000);
  ShowEntry(11);
  ASSERT_TRUE(On(kBox + "/BuyButton"));
  Get(kBox + "/PurchaseSuccessful").SetActive(true);
  Click(kBox + "/BuyButton");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 100000);
  EXPECT_FALSE(PlayerPrefs::HasKey("Weapon12"));
  EXPECT_FALSE(PlayerPrefs::HasKey("PurchasedGun"));
  EXPECT_TRUE(Log::Contains("Can Not Buy Gun"));
  EXPECT_TRUE(Log::Contains("would be weapon 12, outside 2..11"));
  EXPECT_FALSE(On(kBox + "/PurchaseSuccessful"));  // the fail events ran
  EXPECT_TRUE(On(kBox + "/BuyButton"));

  // BuyGun itself records 2 .. 11 and nothing else.
  for (int n : {0, 12, -3}) menu.BuyGun(n);
  for (int n : {0, 12, -3}) EXPECT_FALSE(PlayerPrefs::HasKey("Weapon" + std::to_string(n))) << n;
  menu.BuyGun(11);
  EXPECT_EQ(PlayerPrefs::GetInt("Weapon11"), 1);
}

// Everything at once, with and without enough coins; the offer is gone on the next start and
// the single-purchase tutorial flag stays unset.
TEST_F(ShopTest, BuyingAllWeaponsAtOnce) {
  OpenShop();
  PlayerPrefs::SetInt("Coins", kBuyAllPrice - 1);
  Click(kBox + "/BuyAllWeapons");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), kBuyAllPrice - 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("Weapon2"));
  EXPECT_TRUE(On(kBox + "/NotEnoughCash"));
  EXPECT_TRUE(On(kBox + "/BuyAllWeapons"));

  PlayerPrefs::SetInt("Coins", kBuyAllPrice + 7);
  ShowEntry(2);
  Click(kBox + "/BuyAllWeapons");
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 7);
  for (int n = 1; n <= 19; ++n) EXPECT_EQ(OnDisk("Weapon" + std::to_string(n)), 1) << n;
  EXPECT_EQ(OnDisk("BuyAllWeapons"), 1);
  EXPECT_EQ(OnDisk("Coins"), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("PurchasedGun"));
  EXPECT_FALSE(On(kBox + "/BuyButton"));
  EXPECT_TRUE(On(kBox + "/PurchaseSuccessful"));
  EXPECT_FALSE(On(kBox + "/BuyAllWeapons"));
  EXPECT_EQ(TextOf("Canvas/Coins/CoinText1"), "7");
}

// A new process over the same data folder sees what was bought: owned weapons show no buy
// button, the buy-all offer stays hidden.
TEST_F(ShopTest, PurchasesSurviveARestart) {
  OpenShop();
  PlayerPrefs::SetInt("Coins", 20000);
  ShowEntry(1);
  Click(kBox + "/BuyButton");
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  OpenShop();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), 20000 - Helper(1).WeaponPrice);
  ShowEntry(1);
  EXPECT_FALSE(On(kBox + "/BuyButton"));
  ShowEntry(2);
  EXPECT_TRUE(On(kBox + "/BuyButton"));
  EXPECT_TRUE(On(kBox + "/BuyAllWeapons"));

  Click(kBox + "/BuyAllWeapons");
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  OpenShop();
  EXPECT_FALSE(On(kBox + "/BuyAllWeapons"));
  for (int i = 0; i < 6; ++i) {
    ShowEntry(i);
    EXPECT_FALSE(On(kBox + "/BuyButton")) << i;
  }
}

// A stored value other than 0 or 1 shows neither state: the button keeps what it showed.
TEST_F(ShopTest, AnOddOwnedValueLeavesTheBuyButtonAsItWas) {
  PlayerPrefs::SetInt("Weapon3", 7);
  OpenShop();
  ShowEntry(1);
  ASSERT_TRUE(On(kBox + "/BuyButton"));
  const std::string riflePrice = TextOf(kBox + "/BuyButton/Price");
  Click(kBox + "/NextGun");
  EXPECT_TRUE(On(kBox + "/BuyButton"));
  EXPECT_EQ(TextOf(kBox + "/BuyButton/Price"), riflePrice);
  ShowEntry(0);
  EXPECT_FALSE(On(kBox + "/BuyButton"));
  Menu().CurrentGun = 2;
  Menu().SetBuyButtonForGun();
  EXPECT_FALSE(On(kBox + "/BuyButton"));  // hidden by the pistol, left hidden
}

}  // namespace
}  // namespace menutest
