#pragma once
#include "engine/object/Behaviour.h"

// Marks a weapon object of the level player with its weapon number (the n of "Weapon<n>").
class WeaponID : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponID, engine::Behaviour)

 public:
  int Weapon_ID = 0;
};
