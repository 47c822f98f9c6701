#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/tpkit/AttributesDefinition.h"
#include "game/tpkit/WeaponUpgradesTypes.h"

namespace Korvane {

// The kit's upgrade shop: browse the weapons, see their attributes as bars and buy their levels
// one after another for the shop's currency. A bought level is kept as the flag
// <WeaponName>_<level> and its values under <WeaponName> + the attribute's suffix, which the
// weapons read when a level starts (WeaponUpgradesHelper).
class MainMenuShopController : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuShopController, engine::Behaviour)

 public:
  static constexpr int kDefaultCurrency = 1000000;

  engine::Ref<engine::GameObject> AttributeTemplate;
  engine::Ref<engine::Text> WeaponNameText, WeaponCurrentLevelText, InGameCurrencyText;
  engine::Ref<engine::Button> NextWeaponBtn, PreviousWeaponBtn, UpgradeWeaponBtn;
  engine::Ref<engine::Transform> AttributesContainer, WeaponsMeshContainer;
  std::string MainMenuSceneName = "Main Menu";
  std::string ButtonClickSFX = "Button Click";
  std::string ButtonHoverSFX = "Button Hover";
  std::vector<AttributesDefinition> attributesDefinitions;
  int currentWpnIndex = 0;
  std::vector<engine::Ref<engine::GameObject>> SpawnedAttributes;
  int InGameCurrency = 0;
  int currentSelectedUpgradePrice = 0;
  int currentSelectedUpgradeCount = 0;
  std::string currentSelectedWeaponName;
  engine::Ref<engine::EventSystem> eventSystem;

  void Start() override;

  // Every attribute's stored value back to its base value, then the values of the levels
  // already bought stored again on top, so the shop's reset never takes a purchase away.
  void SetCurrentValueAsDefaultValue();
  void SetAttributesTypes();
  void SpawnAllWeaponMeshes();
  void ShowWeaponForUpgrade(int index);
  void CheckForAcquiredUpgrades();
  // Shows the level and the next price; true when every level is bought.
  bool SetLevelTextAndUpgradePrice();
  void SetUpgradeAsAcquired();
  void SetValueAccordingToType(WeaponUpgradesTypes type, float value);
  // Buys the next level when the currency covers it; at the last level it does nothing.
  void OnUpgradeButtonClick();
  void OnNextWeaponBtnClick();
  void OnPreviousWeaponBtnClick();
  void OpenMainMenu();
  void OnButtonHover();

  // The balance in the store; a value below 0 reads as 0, with a log line.
  static int ReadCurrency();

 private:
  AttributesDefinition* Current();
  void StoreBoughtLevelValues();
  void ShowCurrency();
  void PlayClickSound();
};

}  // namespace Korvane
