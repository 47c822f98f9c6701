#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "game/fps/AnimationType.h"

namespace Korvane {

class WeaponShooter;
class WeaponProceduralKorvane;

// The kick of a shot and the spring back to the rest pose.
struct RecoilSpring {
  AnimationType RecoilType = AnimationType::Animation;
  float recoilPositionFactor = 1.0f;
  float recoilRotationFactor = 1.0f;
  float speed = 2.0f;  // seconds to return
  engine::Ref<engine::Animation> RecoilAnimation;
  std::string FireRecoilAnimationName = "Fire";
  float AnimationSpeed = 1.0f;
  engine::Ref<engine::Transform> weapon;
  engine::Ref<WeaponShooter> _shooter;
  engine::Ref<WeaponProceduralKorvane> _wpm;
  engine::Vector3 defPos;
  engine::Vector3 defRot;  // rest Euler angles, set on every equip
  engine::Vector3 ironSightRot;
  engine::Vector3 recoilPos;
  engine::Vector3 recoilRot;

  void Initialize(engine::Transform* weaponTransform, WeaponShooter* shooter, WeaponProceduralKorvane* wpm);
  void Recoil();
  engine::Routine returnToPos(float duration);
  void returnToRot_Shooter();
  void returnToRot_Melee();

  static void Reflect(engine::RecordBuilder<RecoilSpring>& b);
};

}  // namespace Korvane
