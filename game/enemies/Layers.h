#pragma once

namespace Brannoc {

// Layer names the kit relies on; the third-person player must be on "Player".
struct Layers {
  static constexpr const char* Player = "Player";
  static constexpr const char* EnemyDamagable = "EnemyDamagable";
  static constexpr const char* Vehicle = "Vehicle";
};

}  // namespace Brannoc
