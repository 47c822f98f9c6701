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

struct WeaponSway;

// How a firearm shows its reload: a dip-and-tilt computed in code, or a clip.
struct ProceduralReload {
  AnimationType _ReloadType = AnimationType::Procedural;
  bool currentlyReloading = false;
  engine::Vector3 ReloadPositionOffset{-0.075f, -0.1f, -0.1f};
  engine::Vector3 ReloadRotationOffset{-45.0f, 0.0f, 30.0f};
  float reloadDuration = 0.75f;
  engine::Ref<engine::Animation> weaponAnimation;
  std::string reloadAnimationName = "Reload";

  // The reload motion of the weapon; shots stay blocked (and the ammunition manager reports a
  // reload) until it ends. The procedural one lasts 3 x reloadDuration. Started on a behaviour of
  // the weapon, which owns this record and `sway`.
  engine::Routine ReloadRoutine(engine::Ref<engine::Transform> weapon, const WeaponSway* sway);

  static void Reflect(engine::RecordBuilder<ProceduralReload>& b);

 private:
  void SetReloading(bool value);
};

}  // namespace Korvane
