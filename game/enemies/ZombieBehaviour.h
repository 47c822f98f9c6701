#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/Base.h"
#include "game/core/Event.h"

namespace Brannoc {

class PlayerBullet;

// A zombie's patrol stop.
struct Waypoint {
  engine::Ref<engine::Transform> Destination;
  float WaitTime = 0.0f;
  static void Reflect(engine::RecordBuilder<Waypoint>& b);
};

// The kit's melee zombie: the enemy's state machine with one attack (a blow timed by the attack
// animation's OnAttack event), hearing as well as sight, and a state for after the player died.
// It dies once; the game hears of it through onDied and the ZobmieKilled event.
class ZombieBehaviour : public Quillet::Base {
  ENGINE_COMPONENT(ZombieBehaviour, Quillet::Base)

 public:
  float fov = 60.0f;
  float playerDetectionRadius = 75.0f;
  engine::Ref<engine::Transform> visionPosition;
  engine::LayerMask visionLayers = 1;
  float damage = 5.0f;
  float AttackSphereRadius = 0.3f;
  engine::Vector3 AttackSphereOffset{0, 1, 1};
  std::vector<Waypoint> waypoints;
  engine::Ref<engine::ParticleSystem> bloodEffect;
  float dieTime = 20.0f;

  static constexpr float MaxWalkSpeed = 2.0f;
  static constexpr float MaxRunSpeed = 3.0f;
  static constexpr float InnerAttackRadius = 1.0f;
  static constexpr float OuterAttackRadius = 2.0f;

  class ZombieBehaviourState;
  class IdleState;
  class PatrolState;
  class SearchState;
  class ChaseState;
  class AttackState;
  class PlayerDiedState;
  class DeathState;

  ZombieBehaviour();
  ~ZombieBehaviour() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  float GetHP() const { return hp; }
  bool IsAlive() const;
  Quillet::Core::Event<> onHpChanged{"onHpChanged"};
  Quillet::Core::Event<> onDied{"onDied"};

  void OnBulletHit(PlayerBullet* bullet, float damageMultiplier);
  void OnHit(float damage, float damageMultiplier, const engine::Vector3& point);
  void OnGrenadeHit(engine::GameObject* grenade);
  void OnVehicleCollision();
  // The blow, from the attack animation's event: the first collider on the "Player" layer inside
  // the attack sphere that belongs to the player takes it.
  void OnAttack();
  void OnPlayerDied();
  void OnValidate();

  // Perception; d is measured from the zombie to the player.
  bool IsPlayerInFOV();
  bool IsNoiseDetected() const;
  bool IsPlayerNoticedByRaycast();
  bool IsPlayerSensed() { return (IsPlayerInFOV() || IsNoiseDetected()) && IsPlayerNoticedByRaycast(); }
  bool CanAttack();
  bool CanChase();
  bool CanSearch();
  float DistanceToPlayer() const;
  engine::Vector3 PlayerPosition() const;

  void StopAgent();
  void ResumeAgent();
  void SetAgentSpeed(float speed);
  void SetDestination(const engine::Vector3& p);
  void TurnTowards(const engine::Vector3& point);
  void SetBool(int hash, bool value);
  void ChangeState(ZombieBehaviourState* state);
  const char* StateName() const;
  engine::NavMeshAgent* Agent() const { return agent_.Get(); }

  static const int WalkHash, RunHash, AttackHash, DeathHash;

  std::unique_ptr<IdleState> idleState;
  std::unique_ptr<PatrolState> patrolState;
  std::unique_ptr<SearchState> searchState;
  std::unique_ptr<ChaseState> chaseState;
  std::unique_ptr<AttackState> attackState;
  std::unique_ptr<PlayerDiedState> playerDiedState;
  std::unique_ptr<DeathState> deathState;

 private:
  friend class DeathState;
  void Die();
  void ApplyGravity();
  bool FindPlayer();

  float hp = 100.0f;
  engine::Ref<engine::Transform> player;  // the kit's current player (KitPlayer)
  ZombieBehaviourState* currentState = nullptr;
  engine::Ref<engine::CharacterController> controller_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::NavMeshAgent> agent_;

  bool cachedIsPlayerRaycasted = false;
  int cachedRaycastFrame = -1;
  bool cachedIsPlayerInFOV = false;
  int cachedFOVFrame = -1;
  bool warnedNoPlayer_ = false;
  bool started_ = false;
  bool subscribed_ = false;
};

}  // namespace Brannoc
