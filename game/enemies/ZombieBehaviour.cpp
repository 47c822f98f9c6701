/*
 * Runs a melee zombie from spawn to removal. Start builds the state objects and enters the first
 * one; from then on Update checks for a missing or dead player before it lets the current state
 * act. The perception queries, the agent helpers and ChangeState are the tools for those states.
 * Hits, grenades, vehicles and the player's death come in from outside and switch state directly,
 * and started_ and IsAlive turn them away before Start and after death.
 */
#include "game/enemies/ZombieBehaviour.h"

#include <algorithm>

#include "engine/object/ObjectOps.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/core/Events.h"
#include "game/enemies/KitPlayer.h"
#include "game/enemies/Layers.h"
#include "game/enemies/PlayerBullet.h"
#include "game/enemies/ZombieBehaviourState.h"

using ZB = Brannoc::ZombieBehaviour;

void Brannoc::Waypoint::Reflect(engine::RecordBuilder<Waypoint>& b) {
  b.Field("Destination", &Waypoint::Destination).Field("WaitTime", &Waypoint::WaitTime);
}

ENGINE_REGISTER_NS(Brannoc, ZombieBehaviour) {
  t.Field("fov", &ZB::fov)
      .Field("playerDetectionRadius", &ZB::playerDetectionRadius)
      .Field("visionPosition", &ZB::visionPosition)
      .Field("visionLayers", &ZB::visionLayers)
      .Field("damage", &ZB::damage)
      .Field("AttackSphereRadius", &ZB::AttackSphereRadius)
      .Field("AttackSphereOffset", &ZB::AttackSphereOffset)
      .Field("waypoints", &ZB::waypoints)
      .Field("bloodEffect", &ZB::bloodEffect)
      .Field("dieTime", &ZB::dieTime)
      .Method("OnAttack", &ZB::OnAttack)
      .Method("OnVehicleCollision", &ZB::OnVehicleCollision)
      .Method("OnValidate", &ZB::OnValidate);
}

namespace Brannoc {

using engine::Vector3;

// Looked up once for the whole class.
const int ZombieBehaviour::WalkHash = engine::Animator::StringToHash("Walk");
const int ZombieBehaviour::RunHash = engine::Animator::StringToHash("Run");
const int ZombieBehaviour::AttackHash = engine::Animator::StringToHash("Attack");
const int ZombieBehaviour::DeathHash = engine::Animator::StringToHash("Death");

// Defined here because the header only forward-declares the state classes, and the unique_ptr
// members need the complete types to delete them.
ZombieBehaviour::ZombieBehaviour() = default;
ZombieBehaviour::~ZombieBehaviour() = default;

void ZombieBehaviour::Awake() {
  Quillet::Core::Events::PlayerDied += Quillet::Core::Callback<>(this, &ZombieBehaviour::OnPlayerDied);
  subscribed_ = true;
}

void ZombieBehaviour::OnDestroy() {
  // Takes back the subscription made in Awake, so the event does not call a destroyed zombie.
  if (subscribed_) Quillet::Core::Events::PlayerDied -= Quillet::Core::Callback<>(this, &ZombieBehaviour::OnPlayerDied);
  Base::OnDestroy();
}

void ZombieBehaviour::Start() {
  idleState = std::make_unique<IdleState>(this);
  patrolState = std::make_unique<PatrolState>(this);
  searchState = std::make_unique<SearchState>(this);
  chaseState = std::make_unique<ChaseState>(this);
  attackState = std::make_unique<AttackState>(this);
  playerDiedState = std::make_unique<PlayerDiedState>(this);
  deathState = std::make_unique<DeathState>(this);
  animator_ = GetComponent<engine::Animator>();
  controller_ = GetComponent<engine::CharacterController>();
  agent_ = GetComponent<engine::NavMeshAgent>();
  // Movement comes from the agent and the controller, not from the animation.
  if (engine::Animator* a = animator_.Get()) a->applyRootMotion = false;
  if (engine::NavMeshAgent* a = agent_.Get()) {
    a->autoBraking = false;
    // The agent moves the body but does not turn it; TurnTowards does that.
    a->updateRotation = false;
  }
  // Set only once the states exist. Before this, a fatal hit would find deathState null, and
  // ChangeState ignores null.
  started_ = true;
  FindPlayer();
  // The cast gives both arms a common type, since pointers to two sibling classes do not convert
  // to each other.
  ChangeState(waypoints.empty() ? static_cast<ZombieBehaviourState*>(idleState.get()) : patrolState.get());
  Quillet::Core::Events::ZombieCreated.Call(this);
}

// Searches again on each call while the ref is empty, so a player who appears late is still found.
// The warning is logged only once.
bool ZombieBehaviour::FindPlayer() {
  if (!player) player = KitPlayer::Find();
  if (player) return true;
  if (!warnedNoPlayer_) {
    warnedNoPlayer_ = true;
    engine::Log::Warning("ZombieBehaviour: " + gameObject()->name + " has no player to fight; it stays idle");
  }
  return false;
}

void ZombieBehaviour::Update() {
  if (!started_) return;
  // The state for a dead player counts as not living here, so neither the search for a player nor
  // the death check can pull the zombie out of it.
  const bool living = IsAlive() && currentState != playerDiedState.get();
  if (living && !FindPlayer()) {
    if (currentState != idleState.get()) ChangeState(idleState.get());
  } else if (living && KitPlayer::IsDead()) {
    // The first-person player's death raises no kit event; the zombie sees it for itself.
    OnPlayerDied();
  } else if (currentState) {
    currentState->OnUpdate();
  }
  ApplyGravity();
}

void ZombieBehaviour::ApplyGravity() {
  engine::CharacterController* c = controller_.Get();
  // Die disables the controller, which ends gravity for the corpse.
  if (!c || !c->enabled() || c->isGrounded()) return;
  const float dt = engine::Time::deltaTime();
  const float v = engine::Physics::gravity().y * dt - std::min(0.0f, c->velocity().y);
  c->Move(Vector3(0, v * dt, 0));
}

// Before Start there is no deathState, and the zombie counts as alive.
bool ZombieBehaviour::IsAlive() const { return !deathState || currentState != deathState.get(); }
const char* ZombieBehaviour::StateName() const { return currentState ? currentState->Name() : ""; }

void ZombieBehaviour::ChangeState(ZombieBehaviourState* state) {
  // Asking for the current state does nothing, so repeated requests do not run OnEnter again.
  // DeathState relies on this to be entered once.
  if (!state || state == currentState) return;
  if (currentState) currentState->OnExit();
  currentState = state;
  currentState->OnEnter();
}

Vector3 ZombieBehaviour::PlayerPosition() const {
  const engine::Transform* p = player.Get();
  // Without a player this is the zombie's own position, which makes the distance 0. The queries
  // here therefore test player before they trust a distance.
  return p ? p->position() : transform()->position();
}

float ZombieBehaviour::DistanceToPlayer() const { return Vector3::Distance(transform()->position(), PlayerPosition()); }

// Worked out at most once a frame and then served from the cache. The angle is measured from
// straight ahead, so a fov of 60 reaches 60 degrees to either side.
bool ZombieBehaviour::IsPlayerInFOV() {
  const int frame = engine::Time::frameCount();
  if (cachedFOVFrame == frame) return cachedIsPlayerInFOV;
  cachedFOVFrame = frame;
  cachedIsPlayerInFOV =
      player && Vector3::Angle(transform()->forward(), PlayerPosition() - transform()->position()) <= fov;
  return cachedIsPlayerInFOV;
}

// Noise acts as a hearing radius: a noise of 10 is heard at 9.9 but not at 10.
bool ZombieBehaviour::IsNoiseDetected() const { return player && KitPlayer::Noise() > DistanceToPlayer(); }

bool ZombieBehaviour::IsPlayerNoticedByRaycast() {
  const int frame = engine::Time::frameCount();
  if (cachedRaycastFrame == frame) return cachedIsPlayerRaycasted;
  cachedRaycastFrame = frame;
  // Cleared before the early return, so a frame without a player caches false and not the previous
  // answer.
  cachedIsPlayerRaycasted = false;
  if (!player) return false;
  const engine::Transform* eye = visionPosition.Get();
  // Without a vision point the eye sits 1.6 above the zombie's origin.
  const Vector3 from = eye ? eye->position() : transform()->position() + Vector3(0, 1.6f, 0);
  engine::RaycastHit hit;
  // The line ends 1 above the player's position, and the first thing it meets has to be the
  // player's body. Meeting nothing counts as not seen.
  if (engine::Physics::Linecast(from, PlayerPosition() + Vector3(0, 1, 0), hit, visionLayers.value) && hit.collider)
    cachedIsPlayerRaycasted = KitPlayer::IsPlayerBody(hit.collider->gameObject());
  return cachedIsPlayerRaycasted;
}

// Attacking needs a distance of at most 1 and chasing one of at least 2. At 1.5 both answer false,
// and this gap keeps the zombie from flickering between the two.
bool ZombieBehaviour::CanAttack() { return IsPlayerSensed() && DistanceToPlayer() <= InnerAttackRadius; }

bool ZombieBehaviour::CanChase() {
  if (!IsPlayerSensed()) return false;
  const float d = DistanceToPlayer();
  return d >= OuterAttackRadius && d <= playerDetectionRadius;
}

// Searching is for a player who is heard but not seen.
bool ZombieBehaviour::CanSearch() { return !IsPlayerNoticedByRaycast() && IsNoiseDetected(); }

void ZombieBehaviour::SetBool(int hash, bool value) {
  if (engine::Animator* a = animator_.Get()) a->SetBool(hash, value);
}

void ZombieBehaviour::StopAgent() {
  if (engine::NavMeshAgent* a = agent_.Get()) {
    a->SetIsStopped(true);
    // Stopping only halts path following; the speed is cleared too, so the body does not slide on.
    a->SetVelocity(Vector3::zero());
  }
}

void ZombieBehaviour::ResumeAgent() {
  if (engine::NavMeshAgent* a = agent_.Get()) a->SetIsStopped(false);
}

void ZombieBehaviour::SetAgentSpeed(float speed) {
  if (engine::NavMeshAgent* a = agent_.Get()) a->speed = speed;
}

void ZombieBehaviour::SetDestination(const Vector3& p) {
  if (engine::NavMeshAgent* a = agent_.Get(); a && a->enabled()) a->SetDestination(p);
}

void ZombieBehaviour::TurnTowards(const Vector3& point) {
  const Vector3 to = point - transform()->position();
  if (to.magnitude() < 1e-4f) return;
  // Turns by a share of the angle that remains: a frame of 0.02 s covers a tenth of it, so the
  // turn slows as it nears the target.
  transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), engine::Quaternion::LookRotation(to),
                                                    engine::Time::deltaTime() * 5.0f));
}

void ZombieBehaviour::OnBulletHit(PlayerBullet* bullet, float damageMultiplier) {
  if (bullet) OnHit(bullet->damage, damageMultiplier, bullet->transform()->position());
}

// From 100 hp, a hit of 30 with multiplier 2 leaves 40, and a second one leaves -20 and kills.
// onHpChanged is raised before the state changes, so its listeners see the new hp, which may be
// negative, while the zombie still counts as alive.
void ZombieBehaviour::OnHit(float amount, float damageMultiplier, const Vector3& point) {
  if (!started_ || !IsAlive()) return;
  hp -= amount * damageMultiplier;
  onHpChanged.Call();
  if (engine::ParticleSystem* blood = bloodEffect.Get()) {
    blood->transform()->SetPosition(point);
    // Stopping first restarts the effect when hits come in quick succession.
    blood->Stop();
    blood->Play();
  }
  if (hp <= 0.0f) ChangeState(deathState.get());
}

// Kills outright and leaves hp as it was, so onHpChanged is not raised.
void ZombieBehaviour::OnGrenadeHit(engine::GameObject* /*grenade*/) {
  if (started_ && IsAlive()) ChangeState(deathState.get());
}

void ZombieBehaviour::OnVehicleCollision() {
  if (started_ && IsAlive() && KitPlayer::IsDriving()) ChangeState(deathState.get());
}

// Reached from the PlayerDied event and from the check in Update; whichever comes second changes
// nothing.
void ZombieBehaviour::OnPlayerDied() {
  if (started_ && IsAlive()) ChangeState(playerDiedState.get());
}

void ZombieBehaviour::OnAttack() {
  // The animation event can still arrive after the zombie was killed in mid-swing.
  if (!IsAlive()) return;
  // The offset turns with the body: (0, 1, 1) is one unit up and one ahead, whichever way the
  // zombie faces.
  const Vector3 centre = transform()->position() + transform()->rotation() * AttackSphereOffset;
  const int mask = engine::LayerMask::GetMask({Layers::Player});
  for (engine::Collider* c : engine::Physics::OverlapSphere(centre, AttackSphereRadius, mask)) {
    // Not merely the first collider: the first one that belongs to the player.
    if (!c || !KitPlayer::IsPlayerBody(c->gameObject())) continue;
    KitPlayer::OnZombieHit(c->gameObject(), *this);
    // One blow per event, even when several of the player's colliders are in the sphere.
    return;
  }
}

// Shuts down movement, starts the death animation and tells the listeners, then schedules the
// removal. The object outlives this call by dieTime, so listeners can still use the zombie they
// are given.
void ZombieBehaviour::Die() {
  if (engine::CharacterController* c = controller_.Get()) c->SetEnabled(false);
  if (engine::NavMeshAgent* a = agent_.Get()) a->SetEnabled(false);
  if (engine::Animator* a = animator_.Get()) a->SetTrigger(DeathHash);
  onDied.Call();
  Quillet::Core::Events::ZobmieKilled.Call(this);
  // The blood effect goes after its own duration, separately from the body.
  if (engine::ParticleSystem* blood = bloodEffect.Get()) engine::Destroy(blood->gameObject(), blood->main.duration);
  engine::Destroy(gameObject(), dieTime);
}

void ZombieBehaviour::OnValidate() {
  // Negative settings are raised to 0.
  playerDetectionRadius = std::max(0.0f, playerDetectionRadius);
  dieTime = std::max(0.0f, dieTime);
}

}  // namespace Brannoc
