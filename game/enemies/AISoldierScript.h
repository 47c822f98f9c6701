#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/nav/AICharacterMover.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Image.h"
#include "game/core/CustomEvents.h"
#include "game/enemies/EnemyWeapon.h"

class GameController_Script;

// The soldier enemy of the first-person levels. It patrols between two points until it is told
// the player was detected (DetectPlayer, wired to a detection trigger) or is shot, then chases the
// player through its navigation agent and the AI character mover, stops within ShootDistance and
// fires bursts through its enemy weapon, and dies with an animation, reporting the kill once.
class AISoldierScript : public engine::Behaviour {
  ENGINE_COMPONENT(AISoldierScript, engine::Behaviour)

 public:
  enum class SoldierState { patrol = 0, chase = 1, attack = 2, dead = 3 };

  engine::Ref<GameController_Script> GCS;
  engine::Ref<engine::NavMeshAgent> NMA;
  engine::Ref<engine::AICharacterMover> AICC;
  engine::Ref<engine::Animator> anim;
  float PatrolSpeed = 1.2f;  // agent speed between the patrol points
  float ChaseSpeed = 3.2f;   // agent speed while chasing the player
  float ShootDistance = 20.0f;
  std::vector<engine::Ref<engine::Transform>> PatrolPoints;  // the first two are walked
  float health = 100.0f;
  engine::Ref<engine::Transform> RagdollParent;
  engine::Ref<engine::Image> healthFill;
  engine::Ref<engine::Transform> Target;  // what the mover walks to
  SoldierState AISoldierState = SoldierState::patrol;
  engine::Ref<Brannoc::EnemyWeapon> EW;
  CustomEvents OnEnemyDeathEvents;

  void Start() override;
  void FixedUpdate() override;

  // Sets the state to chase; a dead soldier stays dead.
  void DetectPlayer();
  // 10 for a body hit, 100 for a head hit; exactly 100 counts as a head shot.
  void OnGetHit(float val);
  void PlayFootstepSound() {}
  void setRagdollOn();
  void setRagdollOff();

  int burstLength() const { return x; }
  int burstAttempts() const { return bullCount; }

 private:
  engine::Routine PatrolRoutine();
  engine::Routine BurstRoutine();
  void Shoot();
  void ReallowShoot() { AllowShoot = true; }
  void Die();
  void SetMoverTarget(engine::Transform* t);
  engine::Transform* PlayerTransform() const;
  bool PlayerInRange(const engine::Transform& player) const;
  void SetRagdoll(bool on);
  void ShowState();

  bool AllowShoot = true;
  int x = 0;         // shots of the current burst
  int bullCount = 0;  // shots already tried in it
  float BullWaitTime = 0.05f;    // seconds between the shots of a burst
  float PatrolResetTime = 3.0f;  // seconds between patrol target changes
  int i = 0;                     // patrol steps taken
  bool warnedPatrolPoints_ = false;
};

ENGINE_ENUM_NAMES(AISoldierScript::SoldierState, {"patrol", 0}, {"chase", 1}, {"attack", 2}, {"dead", 3})
