#pragma once
#include "engine/object/Behaviour.h"
#include "game/fps/AnimatedBob.h"
#include "game/fps/AnimationType.h"
#include "game/fps/ProceduralEquipSway.h"
#include "game/fps/ProceduralReload.h"
#include "game/fps/UniversalBob.h"
#include "game/fps/WeaponSway.h"
#include "game/fps/WeaponType.h"

namespace Korvane {

// The life of the weapon in hand: sway and bob each physics step, plus the reload and equip
// records the firearm and the weapon handler drive.
class WeaponProceduralKorvane : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponProceduralKorvane, engine::Behaviour)

 public:
  WeaponType weaponType = WeaponType::Shooter;
  bool DebugTransform = false;  // freezes all procedural motion so the pose can be edited
  WeaponSway _weaponSway;
  UniversalBob _weaponBob;
  AnimationType _weaponBobType = AnimationType::Procedural;
  AnimatedBob _animatedBob;
  ProceduralReload _weaponReload;
  ProceduralEquipSway _equipSway;

  void Start() override;
  void FixedUpdate() override;

 private:
  void ProceduralMotion();
  void AnimatedMotion();
};

}  // namespace Korvane
