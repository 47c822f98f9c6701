#pragma once
#include <vector>

#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/items/DynamicBarricades.h"

namespace Dravik {

class DravikZombieStateManager;

// Striking what stands in the short cone in front: the player, a shooter AI or a barricade. The
// attack animation opens the window (canAttack) in which one blow lands.
struct ZombieAttackBehaviour {
  engine::Ref<Korvane::KorvaneFPSController> Player;
  engine::Ref<Korvane::DynamicBarricades> Barricade;
  engine::Ref<Korvane::ShooterAIStateManager> ShooterAI;
  float AttackDistance = 2.0f;
  float Angle = 0.0f;  // full cone, degrees
  float SearchIterationTime = 0.25f;
  engine::LayerMask targetMask = 9;
  engine::LayerMask obstacleMask = 10;
  float AttackDelay = 1.0f;
  int maxDamage = 10;
  int minDamage = 5;  // a blow deals [minDamage, maxDamage); a one-value range deals minDamage
  bool isAttacking = false;
  bool hasAttacked = false;
  bool canAttack = false;
  bool isAttackingBarricades = false;
  float _timer = 0.0f;
  std::vector<engine::Ref<engine::Transform>> visibleTargets;

  void Init(DravikZombieStateManager& zombie);
  engine::Routine SearchRoutine();
  void Search();
  void Run(float dt);
  int RollDamage() const;
  // What the zombie strikes: the barricade, else the shooter AI, else the player.
  engine::Transform* CurrentTarget() const;

  static void Reflect(engine::RecordBuilder<ZombieAttackBehaviour>& b);

 private:
  void Pick(engine::GameObject* target);
  void LetGoOutOfReach();
  void Blow();

  DravikZombieStateManager* zombie_ = nullptr;
};

}  // namespace Dravik
