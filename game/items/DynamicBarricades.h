#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Routine.h"

namespace Dravik {
class DravikZombieStateManager;
}

namespace Korvane {

// A barricade built board by board and knocked down by zombies. For now only what the zombies
// use: the standing boards, the knock that takes the last one and the attacking zombie; the
// player's building, its HUD and the cooldown come with the barricade work.
class DynamicBarricades : public engine::Behaviour {
  ENGINE_COMPONENT(DynamicBarricades, engine::Behaviour)

 public:
  static constexpr float kKnockImpulse = 1.2f;
  static constexpr float kKnockedBoardSeconds = 1.5f;

  std::vector<engine::Ref<engine::Transform>> ChildBarricades;  // the boards, in build order
  bool startDisabled = true;
  bool allDequed = false;  // every board has been knocked down
  engine::Ref<Dravik::DravikZombieStateManager> Zombie;  // the zombie attacking now
  int BarricadeIndex = 0;  // boards standing
  int lastDestroyedBarricade = 0;

  void Awake() override;
  // A zombie's blow: the last standing board falls out.
  void OnDamage();

 private:
  engine::Routine DequeBarricade(int k);
};

}  // namespace Korvane
