#pragma once
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"

namespace Dravik {
class DravikZombieStateManager;
}

namespace Korvane {

class KorvaneFPSController;
class ShooterAIStateManager;
class Turret;

// Firing: every SearchIterationTime the AI fills its target slots from what it sees in its attack
// cone; each physics step in Firing it turns to the target and fires one ray shot per FireDelay,
// reloading through its animation when the magazine is empty. Others write the slots too: a
// zombie that strikes the AI, a shooter AI that hits it.
struct ShooterAIAttackBehaviour {
  engine::Ref<KorvaneFPSController> Player;
  engine::Ref<ShooterAIStateManager> ShooterAI;
  engine::Ref<::Korvane::Turret> Turret;
  engine::Ref<Dravik::DravikZombieStateManager> Zombie;
  float AttackDistance = 10.0f;
  float Angle = 0.0f;  // full cone, degrees
  float SearchIterationTime = 0.25f;
  engine::LayerMask targetMask;
  engine::LayerMask obstacleMask;
  float FireDelay = 1.0f;  // seconds between shots
  bool isReloading = false;
  bool hasAttacked = false;
  float _timer = 0.0f;
  std::vector<engine::Ref<engine::Transform>> visibleTargets;

  void Init(ShooterAIStateManager& ai) { ai_ = &ai; }
  engine::Routine SearchRoutine();
  void Search();
  void Run(float dt);
  // Faces the target: the player when only that slot is set, else the first live one of the
  // others (a dead one is let go).
  void RotateTowardsTarget();
  // The first set slot of Player, ShooterAI, Zombie, Turret, as a transform.
  engine::Transform* FirstTarget() const;
  void ClearSlots();

  static void Reflect(engine::RecordBuilder<ShooterAIAttackBehaviour>& b);

 private:
  // Fills the slot of what `target` is (or belongs to); false when it is none of the four kinds.
  bool Fill(engine::GameObject* target);
  void Fire();

  ShooterAIStateManager* ai_ = nullptr;
};

}  // namespace Korvane
