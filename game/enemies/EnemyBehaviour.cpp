/*
 * Runs an armed enemy as a state machine. Start builds one object per state, Update passes each
 * frame to the current one, and the rest is the toolbox the states work with: sight tests,
 * distances, agent control, turning and animator blends. Nothing acts before Start has run, which
 * started_ guards. Bullets and other hits lower hp and grenades kill outright; both end in
 * deathState, the state IsAlive checks for. Die then shuts the enemy down, drops its items and
 * tells the listeners.
 */
#include "game/enemies/EnemyBehaviour.h"

#include <algorithm>

#include "engine/object/ObjectOps.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Events.h"
#include "game/enemies/EnemyBehaviourState.h"
#include "game/enemies/KitPlayer.h"
#include "game/enemies/PlayerBullet.h"
#include "game/mission/IsPlayer.h"

using EB = Brannoc::EnemyBehaviour;

void Brannoc::WaypointBase::Reflect(engine::RecordBuilder<WaypointBase>& b) {
  b.Field("Destination", &WaypointBase::Destination).Field("WaitTime", &WaypointBase::WaitTime);
}
void EB::VisionRecord::Reflect(engine::RecordBuilder<VisionRecord>& b) {
  b.Field("fov", &VisionRecord::fov)
      .Field("VisionPosition", &VisionRecord::VisionPosition)
      .Field("VisionLayers", &VisionRecord::VisionLayers);
}
void EB::PatrollingRecord::Reflect(engine::RecordBuilder<PatrollingRecord>& b) {
  b.Field("Waypoints", &PatrollingRecord::Waypoints);
}
void EB::WeaponRecord::Reflect(engine::RecordBuilder<WeaponRecord>& b) {
  b.Field("Weapon", &WeaponRecord::Weapon).Field("TimeBeforeShot", &WeaponRecord::TimeBeforeShot);
}
void EB::DeathRecord::Reflect(engine::RecordBuilder<DeathRecord>& b) {
  b.Field("IsRagdolled", &DeathRecord::IsRagdolled)
      .Field("EnemyDieTime", &DeathRecord::EnemyDieTime)
      .Field("Items", &DeathRecord::Items);
}
void EB::BehaviourRecord::Reflect(engine::RecordBuilder<BehaviourRecord>& b) {
  b.Field("AttackMotion", &BehaviourRecord::AttackMotion).Field("SearchSettings", &BehaviourRecord::SearchSettings);
}
void EB::IKRecord::Reflect(engine::RecordBuilder<IKRecord>& b) {
  b.Field("Spine", &IKRecord::Spine).Field("SpineRotation", &IKRecord::SpineRotation);
}

ENGINE_REGISTER_NS(Brannoc, EnemyBehaviour) {
  // Only settings and the player reference are registered. The states, hp and the per-frame caches
  // exist only at run time.
  t.Field("VisionSettings", &EB::VisionSettings)
      .Field("PatrollingSettings", &EB::PatrollingSettings)
      .Field("WeaponSettings", &EB::WeaponSettings)
      .Field("DeathSettings", &EB::DeathSettings)
      .Field("AI_Behaviour", &EB::AI_Behaviour)
      .Field("SettingsIK", &EB::SettingsIK)
      .Field("InnerAttackRadius", &EB::InnerAttackRadius)
      .Field("OuterAttackRadius", &EB::OuterAttackRadius)
      .Field("MaxPlayerDetectionRadius", &EB::MaxPlayerDetectionRadius)
      .Field("BloodEffect", &EB::BloodEffect)
      .Field("player", &EB::player)
      .Method("OnValidate", &EB::OnValidate)
      .Method("OnVehicleCollision", &EB::OnVehicleCollision);
}

namespace Brannoc {

using engine::Vector3;

// Defined here, where EnemyBehaviourState.h is included, because destroying the states through
// unique_ptr needs their full types.
EnemyBehaviour::EnemyBehaviour() = default;
EnemyBehaviour::~EnemyBehaviour() = default;

void EnemyBehaviour::Start() {
  idleState = std::make_unique<IdleState>(this);
  patrolState = std::make_unique<PatrolState>(this);
  searchState = std::make_unique<SearchState>(this);
  chaseState = std::make_unique<ChaseState>(this);
  // AttackMotion is read once, here; changing it later does not swap the attack state.
  attackState = AI_Behaviour.AttackMotion != AttackMotion::None ? std::make_unique<StrafeAttackState>(this)
                                                                  : std::make_unique<AttackState>(this);
  deathState = std::make_unique<DeathState>(this);

  animator_ = GetComponent<engine::Animator>();
  controller_ = GetComponent<engine::CharacterController>();
  agent_ = GetComponent<engine::NavMeshAgent>();
  // Keeps the animation clips from moving the enemy, which is left to the agent and the
  // controller.
  if (engine::Animator* a = animator_.Get()) a->applyRootMotion = false;
  if (engine::NavMeshAgent* a = agent_.Get()) {
    // Without auto braking the agent does not slow down as it nears its destination.
    a->autoBraking = false;
    a->updateRotation = false;  // the states turn the enemy themselves
  }
  // Set once the states and components are in place; from here on Update and hits are let through.
  started_ = true;
  FindPlayer();
  // An enemy without waypoints stands idle. The cast gives both branches the common base type.
  ChangeState(PatrollingSettings.Waypoints.empty() ? static_cast<EnemyBehaviourState*>(idleState.get())
                                                   : patrolState.get());
  // Holds the ragdoll bodies still until Die releases them.
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = true;
}

// Called every frame while the enemy lives, so a player who appears late, or replaces one that is
// gone, is still found. The warning is given once per enemy.
bool EnemyBehaviour::FindPlayer() {
  if (!player) player = KitPlayer::Find();
  if (player) return true;
  if (!warnedNoPlayer_) {
    warnedNoPlayer_ = true;
    engine::Log::Warning("EnemyBehaviour: " + gameObject()->name + " has no player to fight; it stays idle");
  }
  return false;
}

// The player is required only of a living enemy; a dead one goes on updating its death state
// without one. Gravity applies in either case.
void EnemyBehaviour::Update() {
  if (!started_) return;
  // Without a player there is nothing to perceive: a living enemy waits idle for one.
  if (IsAlive() && !FindPlayer()) {
    if (currentState != idleState.get()) ChangeState(idleState.get());
  } else if (currentState) {
    currentState->OnUpdate();
  }
  ApplyGravity();
}

void EnemyBehaviour::ApplyGravity() {
  engine::CharacterController* c = controller_.Get();
  // Die disables the controller, which also ends the gravity applied here.
  if (!c || !c->enabled() || c->isGrounded()) return;
  const float dt = engine::Time::deltaTime();
  const float v = engine::Physics::gravity().y * dt - std::min(0.0f, c->velocity().y);
  c->Move(Vector3(0, v * dt, 0));
}

// Runs after the animator has posed the skeleton; turning the spine any earlier would be
// overwritten by the animation.
void EnemyBehaviour::LateUpdate() {
  if (!updateSpineIK) return;
  if (engine::Transform* spine = SettingsIK.Spine.Get()) {
    spine->LookAt(spineIKLookAt);
    // LookAt replaces the whole rotation, so the bone's fixed offset has to be added after it,
    // around the spine's own axes.
    spine->Rotate(SettingsIK.SpineRotation, engine::Space::Self);
  }
}

// An enemy whose states have not been built yet counts as alive.
bool EnemyBehaviour::IsAlive() const { return !deathState || currentState != deathState.get(); }

const char* EnemyBehaviour::StateName() const { return currentState ? currentState->Name() : ""; }

// Asking for the current state again does nothing, so its OnEnter is not repeated. The new state
// is stored before OnEnter runs, so OnEnter may itself change state.
void EnemyBehaviour::ChangeState(EnemyBehaviourState* state) {
  if (!state || state == currentState) return;
  if (currentState) currentState->OnExit();
  currentState = state;
  currentState->OnEnter();
}

// Without a player this gives the enemy's own position, so DistanceToPlayer is then 0.
Vector3 EnemyBehaviour::PlayerPosition() const {
  const engine::Transform* p = player.Get();
  return p ? p->position() : transform()->position();
}

float EnemyBehaviour::DistanceToPlayer() const { return Vector3::Distance(transform()->position(), PlayerPosition()); }

// The answer is kept for the rest of the frame, so repeated questions cost one calculation and
// agree with each other.
bool EnemyBehaviour::IsPlayerInFOV() {
  const int frame = engine::Time::frameCount();
  if (cachedFOVFrame == frame) return cachedIsPlayerInFOV;
  cachedFOVFrame = frame;
  // The angle is measured from straight ahead to either side, so fov is half the cone: a value of
  // 60 covers 120 degrees in all.
  cachedIsPlayerInFOV = player && Vector3::Angle(transform()->forward(), PlayerPosition() - transform()->position()) <=
                                      VisionSettings.fov;
  return cachedIsPlayerInFOV;
}

// Sees the player only if the first thing on the line from eye to player carries IsPlayer. A wall
// in between gives false, and so does a line that hits nothing, so VisionLayers must include the
// player's layer. The result is cached per frame like the field-of-view test.
bool EnemyBehaviour::IsPlayerNoticedByRaycast() {
  const int frame = engine::Time::frameCount();
  if (cachedRaycastFrame == frame) return cachedIsPlayerRaycasted;
  cachedRaycastFrame = frame;
  cachedIsPlayerRaycasted = false;
  if (!player) return false;
  engine::Transform* eye = VisionSettings.VisionPosition.Get();
  // Without an eye transform, a point 1.6 above the enemy's origin stands in for it.
  visionPos = eye ? eye->position() : transform()->position() + Vector3(0, 1.6f, 0);
  // Aims one unit above the player's origin instead of at the origin itself.
  playerPos = PlayerPosition() + Vector3(0, 1, 0);
  if (engine::Physics::Linecast(visionPos, playerPos, playerRaycastHit, VisionSettings.VisionLayers.value)) {
    if (Trace) engine::Log::Info("IsPlayerNoticedByRaycast");
    // IsPlayer is looked up on the object of the collider that was hit.
    cachedIsPlayerRaycasted = playerRaycastHit.collider && playerRaycastHit.collider->GetComponent<IsPlayer>();
    if (cachedIsPlayerRaycasted && Trace) engine::Log::Info("IsPlayerNoticedByRaycast - true");
  } else if (Trace) {
    engine::Log::Info("Not Raycasted");
  }
  return cachedIsPlayerRaycasted;
}

bool EnemyBehaviour::CanAttack() { return IsPlayerSeen() && DistanceToPlayer() <= InnerAttackRadius; }

// Chasing starts at the outer radius while attacking needs the inner one. With radii 5 and 8 and a
// detection limit of 20, a seen player at 4 can be attacked, at 6 neither holds, at 10 the enemy
// can chase and at 25 neither holds again. The gap keeps it from flickering between the two at one
// distance.
bool EnemyBehaviour::CanChase() {
  if (AI_Behaviour.SearchSettings != SearchSettings::Search || !IsPlayerSeen()) return false;
  const float d = DistanceToPlayer();
  return d >= OuterAttackRadius && d <= MaxPlayerDetectionRadius;
}

void EnemyBehaviour::TweenParameter(const char* name, float value, engine::Tween& last, const char* id) {
  engine::Animator* a = animator_.Get();
  if (!a) return;
  // Two blends on one parameter would fight, so the old one is stopped where it is, without
  // jumping to its end value.
  last.Kill(false);
  engine::Ref<engine::Animator> ref(a);
  // The callbacks outlive this call, so they keep their own copy of the name and a Ref that shows
  // when the animator is gone.
  const std::string param = name;
  last = engine::Tweens::To<float>([ref, param] { return ref ? ref->GetFloat(param) : 0.0f; },
                                   [ref, param](const float& v) {
                                     if (engine::Animator* an = ref.Get()) an->SetFloat(param, v);
                                   },
                                   value, 0.3f, this);
  last.SetId(id);
}

void EnemyBehaviour::SetForward(float value) { TweenParameter("Forward", value, forwardTween_, "f"); }
void EnemyBehaviour::SetStrafe(float value) { TweenParameter("Strafe", value, strafeTween_, "s"); }

void EnemyBehaviour::StopAgent() {
  if (engine::NavMeshAgent* a = agent_.Get()) {
    // Stopping alone would let the agent coast; clearing the velocity halts it at once.
    a->SetIsStopped(true);
    a->SetVelocity(Vector3::zero());
  }
}

void EnemyBehaviour::ResumeAgent() {
  if (engine::NavMeshAgent* a = agent_.Get()) a->SetIsStopped(false);
}

void EnemyBehaviour::TurnTowards(const Vector3& point) {
  const Vector3 to = point - transform()->position();
  // Too short a vector gives no usable direction, so the rotation is left as it is.
  if (to.magnitude() < 1e-4f) return;
  const engine::Quaternion look = engine::Quaternion::LookRotation(to);
  // Covers a share of the remaining turn each frame, about 8 percent at 60 frames a second, so the
  // turn slows as it nears its goal.
  transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), look, engine::Time::deltaTime() * 5.0f));
}

void EnemyBehaviour::OnBulletHit(PlayerBullet* bullet, float damageMultiplier) {
  if (!bullet) return;
  OnHit(bullet->damage, damageMultiplier, bullet->transform()->position());
}

// Hits before Start or after death are dropped, so death is entered only once. Damage 20 with a
// multiplier of 2 takes 40 hp.
void EnemyBehaviour::OnHit(float damage, float damageMultiplier, const Vector3& point) {
  if (!started_ || !IsAlive()) return;
  hp -= damage * damageMultiplier;
  // Called before the death check, so listeners can see hp at or below zero while the enemy still
  // counts as alive.
  onHpChanged.Call();
  if (engine::ParticleSystem* blood = BloodEffect.Get()) {
    blood->transform()->SetPosition(point);
    // Restarts the effect if an earlier hit is still playing it.
    blood->Stop();
    blood->Play();
  }
  if (hp <= 0.0f) ChangeState(deathState.get());
}

// Kills whatever hp is left; hp is not changed and onHpChanged is not called.
void EnemyBehaviour::OnGrenadeHit(engine::GameObject* /*grenade*/) {
  if (!started_ || !IsAlive()) return;
  ChangeState(deathState.get());
}

void EnemyBehaviour::Die() {
  // The controller and agent go off first, so neither moves the body any longer.
  if (engine::CharacterController* c = controller_.Get()) c->SetEnabled(false);
  if (engine::NavMeshAgent* a = agent_.Get()) a->SetEnabled(false);
  if (DeathSettings.IsRagdolled) {
    // The animator would go on posing the bones, so it is switched off before physics takes them
    // over.
    if (engine::Animator* a = animator_.Get()) a->SetEnabled(false);
    for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>(true)) body->isKinematic = false;
  } else {
    SetForward(0.0f);
    SetStrafe(0.0f);
    if (engine::Animator* a = animator_.Get()) a->SetTrigger("Die");
  }
  for (const engine::Ref<engine::Transform>& item : DeathSettings.Items) {
    engine::Transform* t = item.Get();
    if (!t) continue;
    // Detached with their world position kept, the items no longer move with the enemy. They
    // disappear after the same delay as the body.
    t->SetParent(nullptr, true);
    if (auto* body = t->GetComponent<engine::Rigidbody>()) body->isKinematic = false;
    engine::Destroy(t->gameObject(), DeathSettings.EnemyDieTime);
  }
  // Listeners are told before the enemy is handed to Destroy, so they can still read it.
  onDied.Call();
  Quillet::Core::Events::EnemyKilled.Call(this);
  if (engine::ParticleSystem* blood = BloodEffect.Get()) engine::Destroy(blood->gameObject(), blood->main.duration);
  engine::Destroy(gameObject(), DeathSettings.EnemyDieTime);
}

void EnemyBehaviour::OnValidate() {
  engine::Log::Info("OnValidate");
  const EnemyWeapon* weapon = WeaponSettings.Weapon.Get();
  // Without a weapon only the lower bound is checked, so the weapon is read below only when there
  // is one.
  if (WeaponSettings.TimeBeforeShot < 0.0f || (weapon && WeaponSettings.TimeBeforeShot > weapon->ShootFrequency)) {
    WeaponSettings.TimeBeforeShot = WeaponSettings.TimeBeforeShot < 0.0f ? 0.0f : weapon->ShootFrequency;
    engine::Log::Error(
        "TimeBeforeShot has to be more or equal 0 and less than EnemyWeapon.shootFrequency. It is a delay that used to "
        "stop Enemy from tracking player before shoot.");
  }
  if (InnerAttackRadius < 0.0f) {
    InnerAttackRadius = 0.0f;
    engine::Log::Error("InnerAttackRadius must be more than 0.");
  }
  if (OuterAttackRadius < 0.0f) {
    OuterAttackRadius = 0.0f;
    engine::Log::Error("OuterAttackRadius must be more than 0.");
  }
  // Runs after the negative values have been raised to 0. Radii of 10 inner and 8 outer become 8
  // and 8.1; two zeros become 0 and 0.1.
  if (OuterAttackRadius <= InnerAttackRadius) {
    InnerAttackRadius = OuterAttackRadius;
    OuterAttackRadius += 0.1f;
    engine::Log::Error("InnerAttackRadius must be less than OuterAttackRadius.");
  }
  // Comes last because the outer radius may just have grown. With radii 8 and 8.1, a detection
  // radius of 5 becomes 8.2.
  if (InnerAttackRadius >= MaxPlayerDetectionRadius || MaxPlayerDetectionRadius <= OuterAttackRadius) {
    MaxPlayerDetectionRadius = std::max(InnerAttackRadius, OuterAttackRadius) + 0.1f;
    engine::Log::Error("MaxPlayerDetectionRadius must be more than InnerAttackRadius and OuterAttackRadius.");
  }
}

}  // namespace Brannoc
