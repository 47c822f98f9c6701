#pragma once
#include <string>

#include "engine/object/Behaviour.h"

class MainMenuControllerSc;

// One weapon of the shop: what the menu shows for it and what it costs. `WeaponID` is the n of
// its ownership flag "Weapon<n>"; shop scenes keep it equal to the entry's position + 1.
class WeaponHelperScript : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponHelperScript, engine::Behaviour)

 public:
  engine::Ref<MainMenuControllerSc> MMCS;
  bool isFree = false;  // owned without purchase: the buy button never shows
  std::string WeaponName;
  std::string WeaponDescription;
  int WeaponID = 1;
  int WeaponPrice = 0;
};
