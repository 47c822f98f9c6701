#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// Items a prop or an enemy leaves behind: they appear at once, invisible, scattered round the
// owner, and grow to full size after a delay. Zombies call Drop on their death; a breaking prop
// starts SpawnItems itself.
class DropItems : public engine::Behaviour {
  ENGINE_COMPONENT(DropItems, engine::Behaviour)

 public:
  static constexpr float kGrowSeconds = 0.25f;

  std::vector<engine::Ref<engine::GameObject>> _DropItems;
  float dropRange = 3.0f;

  void Drop(float delay);
  engine::Routine SpawnItems(float delay);
};

}  // namespace Korvane
