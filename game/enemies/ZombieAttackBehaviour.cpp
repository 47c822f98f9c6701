/*
 * Finds something to strike and times the blows. SearchRoutine scans at intervals, and Search
 * passes each visible candidate to Pick, which stores the target and switches the zombie's state.
 * Run advances the fight by one time step: it faces the target, triggers the animation after a
 * delay and calls Blow once per swing while canAttack is open. Init has to come first, because the
 * scan and the fight use zombie_ without testing it.
 */
#include "game/enemies/ZombieAttackBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Random.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void ZombieAttackBehaviour::Reflect(engine::RecordBuilder<ZombieAttackBehaviour>& b) {
  using A = ZombieAttackBehaviour;
  b.Field("Player", &A::Player)
      .Field("Barricade", &A::Barricade)
      .Field("ShooterAI", &A::ShooterAI)
      .Field("AttackDistance", &A::AttackDistance)
      .Field("Angle", &A::Angle)
      .Field("SearchIterationTime", &A::SearchIterationTime)
      .Field("targetMask", &A::targetMask)
      .Field("obstacleMask", &A::obstacleMask)
      .Field("AttackDelay", &A::AttackDelay)
      .Field("maxDamage", &A::maxDamage)
      .Field("minDamage", &A::minDamage)
      .Field("isAttacking", &A::isAttacking)
      .Field("hasAttacked", &A::hasAttacked)
      .Field("canAttack", &A::canAttack)
      .Field("isAttackingBarricades", &A::isAttackingBarricades)
      .Field("_timer", &A::_timer)
      .Field("visibleTargets", &A::visibleTargets);
}

void ZombieAttackBehaviour::Init(DravikZombieStateManager& zombie) { zombie_ = &zombie; }

engine::Routine ZombieAttackBehaviour::SearchRoutine() {
  while (true) {
    // The wait comes first, so the first scan happens one interval after the routine starts.
    co_await engine::WaitForSeconds(SearchIterationTime);
    Search();
  }
}

int ZombieAttackBehaviour::RollDamage() const {
  return maxDamage > minDamage ? engine::Random::RangeInt(minDamage, maxDamage) : minDamage;
}

engine::Transform* ZombieAttackBehaviour::CurrentTarget() const {
  // The flag alone is not enough: if the barricade is gone, the choice falls through to the
  // others.
  if (isAttackingBarricades && Barricade) return Barricade->transform();
  if (ShooterAI) return ShooterAI->transform();
  if (Player) return Player->transform();
  return nullptr;
}

void ZombieAttackBehaviour::Search() {
  visibleTargets.clear();
  const engine::Transform* self = zombie_->transform();
  const engine::Vector3 origin = self->position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(origin, AttackDistance, targetMask)) {
    engine::GameObject* go = c->gameObject();
    if (!go->CompareTag("Player") && !go->CompareTag("Barricades") && !go->CompareTag("ShooterAI")) continue;
    const engine::Vector3 toTarget = c->transform()->position() - origin;
    const engine::Vector3 d = toTarget.normalized();
    // Half the cone lies on either side of forward: an Angle of 90 accepts anything less than 45
    // degrees off, and an Angle of 0 accepts nothing.
    if (engine::Vector3::Angle(self->forward(), d) >= Angle / 2.0f) continue;
    // The ray is only as long as the distance to the candidate, so an obstacle behind it does not
    // count.
    if (engine::Physics::Raycast(origin, d, toTarget.magnitude(), obstacleMask)) {
      zombie_->currentZombieState = ZombieStates::Chasing;
      continue;
    }
    visibleTargets.emplace_back(c->transform());
    Pick(go);
  }
  // Has to follow the loop, since it compares the current target with the finished visibleTargets.
  LetGoOutOfReach();
}

void ZombieAttackBehaviour::LetGoOutOfReach() {
  if (zombie_->currentZombieState != ZombieStates::Attacking || isAttackingBarricades) return;
  // Read before the refs are cleared below, after which the old target could no longer be handed
  // to the chase.
  engine::Transform* target = CurrentTarget();
  for (const auto& seen : visibleTargets)
    if (seen.Get() == target) return;
  // Out of the cone (walked off, or a shooter AI gone): follow it instead of striking thin air.
  Player = nullptr;
  ShooterAI = nullptr;
  canAttack = false;
  zombie_->currentZombieState = ZombieStates::Chasing;
  if (target) zombie_->chaseBehaviour.CanChaseThisTarget(target);
}

// The components decide, in this order: player, shooter AI with at least 1 health, barricade.
// Anything else, a dead shooter included, leaves the zombie's state as it was.
void ZombieAttackBehaviour::Pick(engine::GameObject* target) {
  if (auto* player = target->GetComponent<Korvane::KorvaneFPSController>()) {
    Player = player;
  } else if (auto* shooter = target->GetComponent<Korvane::ShooterAIStateManager>();
             shooter && shooter->Health.Health >= 1) {
    ShooterAI = shooter;
  } else if (auto* barricade = target->GetComponent<Korvane::DynamicBarricades>()) {
    // Nothing is left to break here, so the barricade is forgotten and the zombie goes back to
    // patrolling.
    if (barricade->allDequed) {
      Barricade = nullptr;
      isAttackingBarricades = false;
      zombie_->currentZombieState = ZombieStates::Patrolling;
      return;
    }
    Barricade = barricade;
    isAttackingBarricades = true;
    barricade->Zombie = zombie_;
  } else {
    return;
  }
  zombie_->currentZombieState = ZombieStates::Attacking;
  zombie_->chaseBehaviour.ClearTarget();
}

void ZombieAttackBehaviour::Run(float dt) {
  DravikZombieStateManager& z = *zombie_;
  if (const engine::Transform* target = CurrentTarget()) {
    engine::Vector3 look = target->position();
    look.y = z.transform()->position().y;  // stay upright
    // Looking at its own position would give no direction to turn to.
    if (look != z.transform()->position()) z.transform()->LookAt(look);
  }
  if (engine::NavMeshAgent* agent = z.Locomotion.DravikAgent.Get()) agent->Stop();
  z.Locomotion.BlendWalk(0.0f, ZombieLocomotionBehaviour::kBlendRate, dt);
  engine::Animator* animator = z._animator.Get();
  // ZombieAttack sets this flag when the animation state is entered, so it can lag behind the
  // trigger sent below.
  isAttacking = animator && animator->GetBool("isAttacking");
  if (!isAttacking) {
    // With AttackDelay 1 and steps of 0.25, four calls fill the timer and the fifth triggers the
    // swing. The timer stands still while the attack animation plays.
    if (_timer < AttackDelay) {
      canAttack = false;
      _timer += dt;
    } else {
      if (animator) {
        animator->SetBool("AttackMirror", engine::Random::Value() < 0.5f);
        animator->SetTrigger("Attack");
      }
      // Cleared only when a new swing is triggered, which limits each swing to one blow.
      hasAttacked = false;
      _timer = 0.0f;
    }
  }
  if (canAttack && !hasAttacked) Blow();
}

void ZombieAttackBehaviour::Blow() {
  if (!Barricade && !ShooterAI) {
    if (Korvane::KorvaneFPSController* player = Player.Get()) {
      if (player->Health.currentHealth >= 1)
        player->Health.OnDamage(RollDamage());
      else
        player->TakeDamageEffect();
    }
  } else if (Barricade && !Barricade->allDequed) {
    Barricade->OnDamage();
  } else if (Korvane::ShooterAIStateManager* shooter = ShooterAI.Get()) {
    if (shooter->Health.Health >= 1) {
      // A shooter that already has a zombie keeps it; later attackers do not replace the first.
      if (!shooter->AttackBehaviour.Zombie) shooter->AttackBehaviour.Zombie = zombie_;
      shooter->Health.onDamage(RollDamage());
    } else {
      // Dropping the dead shooter lets CurrentTarget fall back to the player.
      ShooterAI = nullptr;
    }
  }
  zombie_->ZombieSFX.PlayAttack();
  // Set whichever branch ran, so a swing that hurt nobody is used up too.
  hasAttacked = true;
}

}  // namespace Dravik
