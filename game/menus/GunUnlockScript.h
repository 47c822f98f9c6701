#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/GunInfo.h"

// The level-reward panel (its object carries a canvas group): reaching certain levels gives a
// weapon for free, once. Entry n - 1 of `Guns` describes weapon number n.
class GunUnlockScript : public engine::Behaviour {
  ENGINE_COMPONENT(GunUnlockScript, engine::Behaviour)

 public:
  engine::Ref<engine::Image> GunImage;
  engine::Ref<engine::Text> GunNameText;
  std::vector<GunInfo> Guns;

  // The levels (SelectedLevel, from 0) that give a weapon, and the weapon numbers they give.
  struct Reward {
    int level, weapon;
  };
  static constexpr Reward kRewards[] = {{10, 2}, {12, 3}, {15, 4}, {18, 5}, {21, 6},
                                        {24, 7}, {28, 8}, {32, 9}, {35, 10}, {37, 11}};

  // Bound to a designer's event list; reads SelectedLevel when it runs.
  void UnlockGun();
  void UnlockWeapon(int n);
};
