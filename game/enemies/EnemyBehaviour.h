#pragma once
#include <functional>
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
#include "engine/tween/Tween.h"
#include "game/core/Base.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/core/Event.h"

namespace Brannoc {

class PlayerBullet;

enum class AttackMotion { None = 0, Strafe = 1 };
enum class SearchSettings { None = 0, Search = 1 };

// A patrol stop: where, and how long to wait there before walking on.
struct WaypointBase {
  engine::Ref<engine::Transform> Destination;
  float WaitTime = 0.0f;
  static void Reflect(engine::RecordBuilder<WaypointBase>& b);
};

// The kit's armed enemy: a navigation-mesh soldier with a field of view and a vision ray, run by
// a small state machine (idle, patrol, search, chase, attack or strafing attack, death). It dies
// once; the rest of the game hears of it only through onDied and the EnemyKilled event.
class EnemyBehaviour : public Quillet::Base {
  ENGINE_COMPONENT(EnemyBehaviour, Quillet::Base)

 public:
  struct VisionRecord {
    float fov = 80.0f;  // degrees off the forward direction that still count as in view
    engine::Ref<engine::Transform> VisionPosition;  // the eye
    engine::LayerMask VisionLayers = 1;
    static void Reflect(engine::RecordBuilder<VisionRecord>& b);
  };
  struct PatrollingRecord {
    std::vector<WaypointBase> Waypoints;  // visited in order, cyclically
    static void Reflect(engine::RecordBuilder<PatrollingRecord>& b);
  };
  struct WeaponRecord {
    engine::Ref<EnemyWeapon> Weapon;
    float TimeBeforeShot = 0.1f;  // the aim holds still this long before the next shot
    static void Reflect(engine::RecordBuilder<WeaponRecord>& b);
  };
  struct DeathRecord {
    bool IsRagdolled = false;
    float EnemyDieTime = 20.0f;
    std::vector<engine::Ref<engine::Transform>> Items;  // dropped at death
    static void Reflect(engine::RecordBuilder<DeathRecord>& b);
  };
  struct BehaviourRecord {
    Brannoc::AttackMotion AttackMotion = Brannoc::AttackMotion::None;
    Brannoc::SearchSettings SearchSettings = Brannoc::SearchSettings::Search;
    static void Reflect(engine::RecordBuilder<BehaviourRecord>& b);
  };
  struct IKRecord {
    engine::Ref<engine::Transform> Spine;
    engine::Vector3 SpineRotation;  // Euler degrees, applied after aiming
    static void Reflect(engine::RecordBuilder<IKRecord>& b);
  };

  VisionRecord VisionSettings;
  PatrollingRecord PatrollingSettings;
  WeaponRecord WeaponSettings;
  DeathRecord DeathSettings;
  BehaviourRecord AI_Behaviour;
  IKRecord SettingsIK;
  float InnerAttackRadius = 35.0f;
  float OuterAttackRadius = 40.0f;
  float MaxPlayerDetectionRadius = 150.0f;
  engine::Ref<engine::ParticleSystem> BloodEffect;
  // Set in the editor; when empty the kit's current player is taken (KitPlayer). With no player
  // at all the enemy stays idle and says so once.
  engine::Ref<engine::Transform> player;

  static constexpr float MaxRunSpeed = 5.0f;
  // The per-frame trace lines of the states and the vision ray ("OnUpdate", "shootPoint",
  // "IsPlayerNoticedByRaycast" ...). Off unless a developer asks: a wave of enemies writes several
  // lines each a frame.
  static inline bool Trace = false;
  static constexpr float MaxRunAcceleration = 20.0f;

  class EnemyBehaviourState;
  class IdleState;
  class PatrolState;
  class SearchState;
  class ChaseState;
  class AttackState;
  class StrafeAttackState;
  class DeathState;

  EnemyBehaviour();
  ~EnemyBehaviour() override;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  float GetHP() const { return hp; }
  bool IsAlive() const;
  // Parameterless callbacks; add with +=, remove with -=.
  Quillet::Core::Event<> onHpChanged{"onHpChanged"};
  Quillet::Core::Event<> onDied{"onDied"};

  void OnBulletHit(PlayerBullet* bullet, float damageMultiplier);
  // The same hit from anything else that carries damage (the first-person player's guns).
  void OnHit(float damage, float damageMultiplier, const engine::Vector3& point);
  void OnGrenadeHit(engine::GameObject* grenade);
  void OnVehicleCollision() {}
  bool IsPlayerNoticedByRaycast();

  // Designers' edits: clamps the radii and the shot delay, with a line for each correction.
  void OnValidate();

  // Perception, as the states read it. d is measured from the enemy to the player.
  bool IsPlayerInFOV();
  bool IsPlayerSeen() { return IsPlayerInFOV() && IsPlayerNoticedByRaycast(); }
  bool CanAttack();
  bool CanChase();
  float DistanceToPlayer() const;
  engine::Vector3 PlayerPosition() const;
  bool HasPlayer() const { return player.Get() != nullptr; }

  // Animation parameters tween to their new value over 0.3 s, each replacing its last tween.
  void SetForward(float value);
  void SetStrafe(float value);
  void StopAgent();
  void ResumeAgent();
  void TurnTowards(const engine::Vector3& point);
  void ChangeState(EnemyBehaviourState* state);
  EnemyBehaviourState* CurrentState() const { return currentState; }
  // Which state it is in, by name ("idle", "patrol", "search", "chase", "attack", "death").
  const char* StateName() const;

  engine::NavMeshAgent* Agent() const { return agent_.Get(); }
  engine::CharacterController* Controller() const { return controller_.Get(); }
  engine::Animator* Anim() const { return animator_.Get(); }

  bool updateSpineIK = false;
  engine::Vector3 spineIKLookAt;

  std::unique_ptr<IdleState> idleState;
  std::unique_ptr<PatrolState> patrolState;
  std::unique_ptr<SearchState> searchState;
  std::unique_ptr<ChaseState> chaseState;
  std::unique_ptr<AttackState> attackState;  // a StrafeAttackState when AttackMotion is Strafe
  std::unique_ptr<DeathState> deathState;

 private:
  friend class DeathState;
  void Die();
  void ApplyGravity();
  void TweenParameter(const char* name, float value, engine::Tween& last, const char* id);
  bool FindPlayer();

  float hp = 100.0f;
  EnemyBehaviourState* currentState = nullptr;
  engine::Ref<engine::CharacterController> controller_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<engine::NavMeshAgent> agent_;
  engine::Tween forwardTween_, strafeTween_;

  bool cachedIsPlayerRaycasted = false;
  int cachedRaycastFrame = -1;
  engine::RaycastHit playerRaycastHit;
  engine::Vector3 playerPos, visionPos;
  bool cachedIsPlayerInFOV = false;
  int cachedFOVFrame = -1;
  bool warnedNoPlayer_ = false;
  bool started_ = false;
};

}  // namespace Brannoc

ENGINE_ENUM_NAMES(Brannoc::AttackMotion, {"None", 0}, {"Strafe", 1})
ENGINE_ENUM_NAMES(Brannoc::SearchSettings, {"None", 0}, {"Search", 1})
