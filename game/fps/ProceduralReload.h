#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/reflect/FieldTraits.h"
#include "game/fps/AnimationType.h"

namespace Korvane {

// How a firearm shows its reload: a dip-and-tilt computed in code, or a clip.
struct ProceduralReload {
  AnimationType _ReloadType = AnimationType::Procedural;
  bool currentlyReloading = false;
  engine::Vector3 ReloadPositionOffset{-0.075f, -0.1f, -0.1f};
  engine::Vector3 ReloadRotationOffset{-45.0f, 0.0f, 30.0f};
  float reloadDuration = 0.75f;
  engine::Ref<engine::Animation> weaponAnimation;
  std::string reloadAnimationName = "Reload";

  static void Reflect(engine::RecordBuilder<ProceduralReload>& b);
};

}  // namespace Korvane
