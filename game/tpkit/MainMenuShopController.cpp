/*
 * Runs a weapon upgrade shop whose purchases live in PlayerPrefs. Start writes the stored
 * attribute values afresh, spawns the weapon models and shows one weapon. ShowWeaponForUpgrade is
 * the central refresh: it reads the bought flags into the definitions, works out the next price
 * and level, and rebuilds the attribute rows. A purchase writes flag, values and balance to the
 * store, then goes through the same refresh. The selected name, price and level index are shared
 * state, valid for the weapon shown last.
 */
#include "game/tpkit/MainMenuShopController.h"

#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuFader.h"
#include "game/tpkit/ShopAttributeInitializer.h"

ENGINE_REGISTER_NS(Korvane, MainMenuShopController) {
  using S = Korvane::MainMenuShopController;
  t.Field("AttributeTemplate", &S::AttributeTemplate)
      .Field("WeaponNameText", &S::WeaponNameText)
      .Field("WeaponCurrentLevelText", &S::WeaponCurrentLevelText)
      .Field("InGameCurrencyText", &S::InGameCurrencyText)
      .Field("NextWeaponBtn", &S::NextWeaponBtn)
      .Field("PreviousWeaponBtn", &S::PreviousWeaponBtn)
      .Field("UpgradeWeaponBtn", &S::UpgradeWeaponBtn)
      .Field("AttributesContainer", &S::AttributesContainer)
      .Field("WeaponsMeshContainer", &S::WeaponsMeshContainer)
      .Field("MainMenuSceneName", &S::MainMenuSceneName)
      .Field("ButtonClickSFX", &S::ButtonClickSFX)
      .Field("ButtonHoverSFX", &S::ButtonHoverSFX)
      .Field("attributesDefinitions", &S::attributesDefinitions)
      .Field("currentWpnIndex", &S::currentWpnIndex)
      .Field("SpawnedAttributes", &S::SpawnedAttributes)
      .Field("InGameCurrency", &S::InGameCurrency)
      .Field("currentSelectedUpgradePrice", &S::currentSelectedUpgradePrice)
      .Field("currentSelectedUpgradeCount", &S::currentSelectedUpgradeCount)
      .Field("currentSelectedWeaponName", &S::currentSelectedWeaponName)
      .Field("eventSystem", &S::eventSystem)
      .Method("ShowWeaponForUpgrade", &S::ShowWeaponForUpgrade)
      .Method("OnUpgradeButtonClick", &S::OnUpgradeButtonClick)
      .Method("OnNextWeaponBtnClick", &S::OnNextWeaponBtnClick)
      .Method("OnPreviousWeaponBtnClick", &S::OnPreviousWeaponBtnClick)
      .Method("OpenMainMenu", &S::OpenMainMenu)
      .Method("OnButtonHover", &S::OnButtonHover);
}

namespace Korvane {

using engine::PlayerPrefs;

namespace {

// A type without a suffix is skipped, otherwise its value would be written under the bare weapon
// name.
void StoreUpgradeValue(const std::string& weapon, WeaponUpgradesTypes type, float value) {
  const std::string suffix = UpgradeKeySuffix(type);
  if (!suffix.empty()) PlayerPrefs::SetFloat(weapon + suffix, value);
}

// Levels count from 0, so the first level of a weapon named "Rifle" is flagged under "Rifle_0".
// Weapons that share a name would share their purchases.
std::string LevelKey(const std::string& weapon, size_t level) { return weapon + "_" + std::to_string(level); }

// Ties a button to a member function. An unset button is skipped, and the listener checks its Ref
// first because the shop may be gone when the click comes.
template <class F>
void ShopBind(const engine::Ref<engine::Button>& button, MainMenuShopController* shop, F call) {
  if (!button) return;
  const engine::Ref<MainMenuShopController> self(shop);
  button->onClick.AddListener([self, call] {
    if (self) (self.Get()->*call)();
  });
}

}  // namespace

int MainMenuShopController::ReadCurrency() {
  // The default applies only while no balance is stored; a balance spent down to 0 stays 0.
  const int stored = PlayerPrefs::GetInt("InGameCurrency", kDefaultCurrency);
  if (stored >= 0) return stored;
  engine::Log::Warning("MainMenuShopController: stored InGameCurrency " + std::to_string(stored) +
                       " is below 0; it reads as 0");
  return 0;
}

void MainMenuShopController::Start() {
  if (MainMenuFader* fader = MainMenuFader::Ensure()) fader->StartFade(0.0f, 1.0f);
  MainMenuAudioManager::Ensure();
  eventSystem = engine::FindObjectOfType<engine::EventSystem>();
  if (eventSystem && UpgradeWeaponBtn) {
    eventSystem->firstSelectedGameObject = UpgradeWeaponBtn->gameObject();
    eventSystem->SetSelectedGameObject(UpgradeWeaponBtn->gameObject());
  }
  // The order matters from here on: the types choose the keys the values are stored under, and the
  // models must be spawned before one can be shown.
  SetAttributesTypes();
  SetCurrentValueAsDefaultValue();
  SpawnAllWeaponMeshes();
  ShowWeaponForUpgrade(currentWpnIndex);
  ShopBind(NextWeaponBtn, this, &MainMenuShopController::OnNextWeaponBtnClick);
  ShopBind(PreviousWeaponBtn, this, &MainMenuShopController::OnPreviousWeaponBtnClick);
  ShopBind(UpgradeWeaponBtn, this, &MainMenuShopController::OnUpgradeButtonClick);
  InGameCurrency = ReadCurrency();
  ShowCurrency();
}

void MainMenuShopController::SetCurrentValueAsDefaultValue() {
  // CurrentValue still holds the base value at this point, because Start calls this before
  // CheckForAcquiredUpgrades puts bought values into it.
  for (const AttributesDefinition& d : attributesDefinitions)
    for (const UnitAttribute& u : d.AllAttributes) StoreUpgradeValue(d.WeaponName, u.weaponUpgradesTypes, u.CurrentValue);
  StoreBoughtLevelValues();
}

void MainMenuShopController::StoreBoughtLevelValues() {
  // Levels are walked upwards, so the highest bought one is written last and wins: with levels 0
  // and 1 bought at values 20 and 30 for one attribute, 30 stays in the store.
  for (const AttributesDefinition& d : attributesDefinitions)
    for (size_t k = 0; k < d.AttributeUpgrades.size(); ++k) {
      if (PlayerPrefs::GetInt(LevelKey(d.WeaponName, k), 0) != 1) continue;
      for (const AttributeUpgrade& e : d.AttributeUpgrades[k].AttributeUpgrade)
        StoreUpgradeValue(d.WeaponName, e.weaponUpgradesTypes, static_cast<float>(e.UpgradeValue));
    }
}

// Pairs by position: upgrade j of each level takes the type of attribute j of the weapon. Both
// lists must keep the same order, and entries past the shorter list keep the type they had.
void MainMenuShopController::SetAttributesTypes() {
  for (AttributesDefinition& d : attributesDefinitions)
    for (AllAttributesCommonUpgrade& level : d.AttributeUpgrades)
      for (size_t j = 0; j < level.AttributeUpgrade.size() && j < d.AllAttributes.size(); ++j)
        level.AttributeUpgrade[j].weaponUpgradesTypes = d.AllAttributes[j].weaponUpgradesTypes;
}

void MainMenuShopController::SpawnAllWeaponMeshes() {
  for (AttributesDefinition& d : attributesDefinitions) {
    if (!d.WeaponMesh) continue;
    engine::GameObject* model = engine::Instantiate(d.WeaponMesh.Get(), WeaponsMeshContainer.Get());
    model->transform()->SetLocalRotation(engine::Quaternion::identity());
    model->transform()->SetLocalPosition(engine::Vector3::zero());
    model->transform()->SetLocalScale(d.WeaponMeshScale);
    model->SetActive(false);
    // From here WeaponMesh refers to the spawned copy, not the template, so ShowWeaponForUpgrade
    // can switch it on and off.
    d.WeaponMesh = model;
  }
}

// Finds the weapon by the selected name, so currentSelectedWeaponName must be set first. With
// equal names the first entry is returned, and with no match null. The pointer goes into the
// vector and holds only until that is resized.
AttributesDefinition* MainMenuShopController::Current() {
  for (AttributesDefinition& d : attributesDefinitions)
    if (d.WeaponName == currentSelectedWeaponName) return &d;
  return nullptr;
}

void MainMenuShopController::ShowWeaponForUpgrade(int index) {
  // An index out of range keeps the weapon shown; this also covers an empty weapon list.
  if (index < 0 || index >= static_cast<int>(attributesDefinitions.size())) return;
  currentWpnIndex = index;
  for (AttributesDefinition& d : attributesDefinitions)
    if (d.WeaponMesh) d.WeaponMesh->SetActive(false);
  AttributesDefinition& d = attributesDefinitions[static_cast<size_t>(index)];
  if (d.WeaponMesh) d.WeaponMesh->SetActive(true);
  currentSelectedWeaponName = d.WeaponName;
  if (WeaponNameText) WeaponNameText->text = d.WeaponName;

  for (const engine::Ref<engine::GameObject>& row : SpawnedAttributes)
    if (row) engine::Destroy(row.Get());
  SpawnedAttributes.clear();
  // The level bought next is found afresh for this weapon, never left over from the last one.
  currentSelectedUpgradeCount = 0;
  // Must run after the selected name is set and before the price and rows are made, as those read
  // the UpgradeAcquired flags and the CurrentValue it fills in.
  CheckForAcquiredUpgrades();

  const bool isMax = SetLevelTextAndUpgradePrice();
  for (const UnitAttribute& u : d.AllAttributes) {
    engine::GameObject* row = AttributeTemplate ? engine::Instantiate(AttributeTemplate.Get(), AttributesContainer.Get()) : nullptr;
    if (row) {
      row->transform()->SetLocalRotation(engine::Quaternion::identity());
      row->transform()->SetLocalPosition(engine::Vector3::zero());
      row->transform()->SetLocalScale(engine::Vector3::one());
      row->SetActive(true);
      SpawnedAttributes.emplace_back(row);
    }
    float preview = 0.0f;
    // Searches the unbought levels in order for one that names this attribute, and keeps its value
    // as the preview and its index as the level to buy. With level 0 bought out of three, k = 0 is
    // skipped and k = 1 gives the preview and the index 1. The preview stays 0 when no level is
    // left.
    for (size_t k = 0; k < d.AttributeUpgrades.size() && preview == 0.0f; ++k) {
      if (d.AttributeUpgrades[k].UpgradeAcquired) continue;
      for (const AttributeUpgrade& e : d.AttributeUpgrades[k].AttributeUpgrade)
        if (e.AttributeName == u.AttributeName) {
          currentSelectedUpgradeCount = static_cast<int>(k);
          preview = static_cast<float>(e.UpgradeValue);
          break;
        }
    }
    if (ShopAttributeInitializer* ui = row ? row->GetComponent<ShopAttributeInitializer>() : nullptr)
      ui->SetAttributeUI(u.AttributeName, u.CurrentValue, preview, u.MaxValue, u.MinValue, isMax);
  }
}

void MainMenuShopController::CheckForAcquiredUpgrades() {
  AttributesDefinition* d = Current();
  if (!d) return;
  for (size_t k = 0; k < d->AttributeUpgrades.size(); ++k) {
    if (PlayerPrefs::GetInt(LevelKey(d->WeaponName, k), 0) != 1) continue;
    AllAttributesCommonUpgrade& level = d->AttributeUpgrades[k];
    level.UpgradeAcquired = true;
    // Values are matched by position here, not by name. As k rises, a higher bought level
    // overwrites a lower one, so the bars show the latest purchase.
    for (size_t j = 0; j < d->AllAttributes.size() && j < level.AttributeUpgrade.size(); ++j)
      d->AllAttributes[j].CurrentValue = static_cast<float>(level.AttributeUpgrade[j].UpgradeValue);
  }
}

bool MainMenuShopController::SetLevelTextAndUpgradePrice() {
  AttributesDefinition* d = Current();
  if (!d) return false;
  size_t bought = 0;
  int price = 0;
  // Counts the bought levels and takes the first nonzero price among the others. With prices 100,
  // 200 and 300 and the first level bought, the label reads "Upgrade [200]" and the level text "LV
  // 1".
  for (const AllAttributesCommonUpgrade& level : d->AttributeUpgrades) {
    if (level.UpgradeAcquired) ++bought;
    else if (price == 0 && level.price != 0) price = level.price;
  }
  // A weapon without any levels counts as fully upgraded, since 0 equals 0.
  const bool isMax = bought == d->AttributeUpgrades.size();
  if (isMax) price = 0;
  currentSelectedUpgradePrice = price;
  // The label is looked up on the button's first child, so the order of its children matters.
  if (UpgradeWeaponBtn && UpgradeWeaponBtn->transform()->childCount() > 0)
    if (engine::Text* label = UpgradeWeaponBtn->transform()->GetChild(0)->GetComponent<engine::Text>())
      label->text = isMax ? "Upgrade [MAX]" : "Upgrade [" + std::to_string(price) + "]";
  if (WeaponCurrentLevelText) WeaponCurrentLevelText->text = "LV " + std::to_string(bought);
  return isMax;
}

void MainMenuShopController::SetUpgradeAsAcquired() {
  AttributesDefinition* d = Current();
  // The index is checked because it comes from the last refresh and a weapon may have no levels.
  if (!d || currentSelectedUpgradeCount < 0 ||
      currentSelectedUpgradeCount >= static_cast<int>(d->AttributeUpgrades.size()))
    return;
  AllAttributesCommonUpgrade& level = d->AttributeUpgrades[static_cast<size_t>(currentSelectedUpgradeCount)];
  for (const AttributeUpgrade& e : level.AttributeUpgrade)
    SetValueAccordingToType(e.weaponUpgradesTypes, static_cast<float>(e.UpgradeValue));
  level.UpgradeAcquired = true;
  // This flag is what later runs read; UpgradeAcquired is only its copy in memory.
  PlayerPrefs::SetInt(LevelKey(d->WeaponName, static_cast<size_t>(currentSelectedUpgradeCount)), 1);
}

void MainMenuShopController::SetValueAccordingToType(WeaponUpgradesTypes type, float value) {
  StoreUpgradeValue(currentSelectedWeaponName, type, value);
}

void MainMenuShopController::OnUpgradeButtonClick() {
  if (SetLevelTextAndUpgradePrice()) return;  // every level bought: nothing left to sell
  // A balance equal to the price is enough: 200 buys a level at 200 and leaves 0.
  if (currentSelectedUpgradePrice > InGameCurrency) return;
  SetUpgradeAsAcquired();
  InGameCurrency -= currentSelectedUpgradePrice;
  PlayerPrefs::SetInt("InGameCurrency", InGameCurrency);
  PlayerPrefs::Save();  // a purchase must survive a crash right after it
  ShowCurrency();
  // The refresh comes after the payment because it replaces the selected price and level index
  // with those of the next level. Run earlier, it would make the subtraction charge the wrong
  // price.
  ShowWeaponForUpgrade(currentWpnIndex);
  PlayClickSound();
}

void MainMenuShopController::OnNextWeaponBtnClick() {
  const int count = static_cast<int>(attributesDefinitions.size());
  if (count == 0) return;
  // Wraps around at the end: with three weapons, index 2 goes on to 0.
  ShowWeaponForUpgrade(currentWpnIndex + 1 >= count ? 0 : currentWpnIndex + 1);
  PlayClickSound();
}

void MainMenuShopController::OnPreviousWeaponBtnClick() {
  const int count = static_cast<int>(attributesDefinitions.size());
  if (count == 0) return;
  // Wraps the other way: from index 0 with three weapons it goes to 2.
  ShowWeaponForUpgrade(currentWpnIndex - 1 < 0 ? count - 1 : currentWpnIndex - 1);
  PlayClickSound();
}

void MainMenuShopController::OpenMainMenu() {
  if (MainMenuFader* fader = MainMenuFader::Ensure()) fader->StartFadeToScene(1.0f, MainMenuSceneName);
  PlayClickSound();
}

void MainMenuShopController::OnButtonHover() { MainMenuAudioManager::PlayIfPresent(ButtonHoverSFX); }

void MainMenuShopController::ShowCurrency() {
  if (InGameCurrencyText) InGameCurrencyText->text = std::to_string(InGameCurrency) + " $";
}

void MainMenuShopController::PlayClickSound() { MainMenuAudioManager::PlayIfPresent(ButtonClickSFX); }

}  // namespace Korvane
