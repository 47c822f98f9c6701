#pragma once
#include <string>

#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {
class Transform;
}

namespace Korvane {

// The weapon trailing the look input a little around its hold position.
struct WeaponSway {
  std::string MouseX = "Mouse X";
  std::string MouseY = "Mouse Y";
  float moveAmount = 3.0f;
  float moveSpeed = 2.0f;
  float moveX = 0.0f;
  float moveY = 0.0f;
  engine::Vector3 defPos;  // hold position, set on every equip
  engine::Vector3 newPos;  // where the weapon is heading this step

  // Moves the weapon toward its swayed target and returns its new local position.
  engine::Vector3 Sway(engine::Transform* weapon);

  static void Reflect(engine::RecordBuilder<WeaponSway>& b);
};

}  // namespace Korvane
