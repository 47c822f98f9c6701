/*
 * Looks for opponents in a view cone, keeps them in one slot per kind and shoots at them at
 * intervals. SearchRoutine repeats Search, which filters nearby colliders and passes the visible
 * ones to Fill; Fill sets a slot and switches the AI's shared state to Firing. Run works from
 * those slots on its own timer, turning the AI and using its weapon, animator and audio parts.
 * Init must come first, because searching and firing reach the AI through ai_.
 */
#include "game/enemies/ShooterAIAttackBehaviour.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/fps/KorvaneFPSController.h"

namespace Korvane {

void ShooterAIAttackBehaviour::Reflect(engine::RecordBuilder<ShooterAIAttackBehaviour>& b) {
  using A = ShooterAIAttackBehaviour;
  b.Field("Player", &A::Player)
      .Field("ShooterAI", &A::ShooterAI)
      .Field("Turret", &A::Turret)
      .Field("Zombie", &A::Zombie)
      .Field("AttackDistance", &A::AttackDistance)
      .Field("Angle", &A::Angle)
      .Field("SearchIterationTime", &A::SearchIterationTime)
      .Field("targetMask", &A::targetMask)
      .Field("obstacleMask", &A::obstacleMask)
      .Field("FireDelay", &A::FireDelay)
      .Field("isReloading", &A::isReloading)
      .Field("hasAttacked", &A::hasAttacked)
      .Field("_timer", &A::_timer)
      .Field("visibleTargets", &A::visibleTargets);
}

engine::Routine ShooterAIAttackBehaviour::SearchRoutine() {
  while (true) {
    // The wait comes first, so the first search happens one interval after the start. The interval
    // is read anew each round, so a changed value applies from the next wait.
    co_await engine::WaitForSeconds(SearchIterationTime);
    Search();
  }
}

void ShooterAIAttackBehaviour::ClearSlots() {
  Player = nullptr;
  ShooterAI = nullptr;
  Turret = nullptr;
  Zombie = nullptr;
}

// No health is checked here: a slot counts as long as its reference is set.
engine::Transform* ShooterAIAttackBehaviour::FirstTarget() const {
  if (Player) return Player->transform();
  if (ShooterAI) return ShooterAI->transform();
  if (Zombie) return Zombie->transform();
  if (Turret) return Turret->transform();
  return nullptr;
}

void ShooterAIAttackBehaviour::Search() {
  // Only the list starts afresh. The slots keep their contents between searches, so a target that
  // leaves the cone remains in its slot until something else clears or replaces it.
  visibleTargets.clear();
  ShooterAIStateManager& ai = *ai_;
  const engine::Transform* self = ai.transform();
  const engine::Vector3 origin = self->position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(origin, AttackDistance, targetMask)) {
    engine::GameObject* go = c->gameObject();
    // The sphere is centred on the AI, so its own colliders can turn up in the result.
    if (c->transform()->IsChildOf(self)) continue;  // its own body
    if (!go->CompareTag("Player") && !go->CompareTag("DravikZombie") && !go->CompareTag("ShooterAI") &&
        !go->CompareTag("Turret"))
      continue;
    if (ai._AIType == AIType::Companion && go->CompareTag("Player")) return;
    const engine::Vector3 toTarget = c->transform()->position() - origin;
    const engine::Vector3 d = toTarget.normalized();
    // Half the cone lies on each side of the forward direction: an Angle of 90 accepts anything
    // under 45 degrees and rejects exactly 45. The default of 0 accepts nothing.
    if (engine::Vector3::Angle(self->forward(), d) >= Angle / 2.0f) continue;
    // The ray ends at the target's distance, so an obstacle behind the target does not hide it. A
    // blocked target is not put in the list, but the AI goes into Chase.
    if (engine::Physics::Raycast(origin, d, toTarget.magnitude(), obstacleMask)) {
      ai.currentShooterState = ShooterAIStates::Chase;
      continue;
    }
    visibleTargets.emplace_back(c->transform());
    // A suitable tag is not enough: when neither the object nor its parents carry one of the four
    // components, the AI drops its chase goal and patrols.
    if (!Fill(go)) {
      ai.ChaseBehaviour.ClearTarget();
      ai.currentShooterState = ShooterAIStates::Patrol;
    }
  }
}

bool ShooterAIAttackBehaviour::Fill(engine::GameObject* target) {
  ShooterAIStateManager& ai = *ai_;
  // A hit box (a zombie's head) stands for the figure it belongs to.
  if (auto* player = target->GetComponentInParent<KorvaneFPSController>()) {
    Player = player;
  } else if (auto* shooter = target->GetComponentInParent<ShooterAIStateManager>()) {
    // A shooter of the AI's own type is recognised but not targeted. Returning true keeps Search
    // from treating it as unknown and sending the AI on patrol; the dead zombie below is handled
    // the same way.
    if (shooter->_AIType == ai._AIType) return true;
    ShooterAI = shooter;
  } else if (auto* turret = target->GetComponentInParent<Korvane::Turret>()) {
    Turret = turret;
  } else if (auto* zombie = target->GetComponentInParent<Dravik::DravikZombieStateManager>()) {
    if (zombie->ZombieHealthStats.CurrentHealth < 1) return true;
    Zombie = zombie;
  } else {
    return false;
  }
  ai.currentShooterState = ShooterAIStates::Firing;
  // The old chase goal is dropped, so a later Chase does not head for a place from before this
  // fight.
  ai.ChaseBehaviour.ClearTarget();
  return true;
}

void ShooterAIAttackBehaviour::RotateTowardsTarget() {
  ShooterAIStateManager& ai = *ai_;
  if (Player && !ShooterAI && !Zombie && !Turret) {
    ai.Face(Player->transform()->position());
    return;
  }
  if (ShooterAIStateManager* shooter = ShooterAI.Get()) {
    // Dropping a dead target uses up this call; the AI faces whatever slot is left on the next
    // one.
    if (shooter->Health.Health < 1)
      ShooterAI = nullptr;
    else
      ai.Face(shooter->transform()->position());
  } else if (Dravik::DravikZombieStateManager* zombie = Zombie.Get()) {
    if (zombie->ZombieHealthStats.CurrentHealth < 1)
      Zombie = nullptr;
    else
      ai.Face(zombie->transform()->position());
  } else if (Korvane::Turret* turret = Turret.Get()) {
    if (turret->_turretHealth.Health < 1)
      Turret = nullptr;
    else
      ai.Face(turret->transform()->position());
  }
}

void ShooterAIAttackBehaviour::Run(float dt) {
  ShooterAIStateManager& ai = *ai_;
  engine::NavMeshAgent* agent = ai._shooterAIAgent.Get();
  if (!agent) return;
  engine::Animator* animator = ai._animator.Get();
  isReloading = animator && animator->GetBool("isReloading");
  // This return comes before the timer, so time spent in the reload animation does not count
  // towards FireDelay.
  if (isReloading) return;
  // The agent is halted so that it does not walk on while the AI aims; the chase behaviour resumes
  // it.
  agent->Stop();
  ai.AimIK.RotateSpine();
  RotateTowardsTarget();
  ai.BlendWalk(0.0f, ShooterAIStateManager::kBlendRate, dt);

  // The timer sets the pace and hasAttacked allows one action per period. With FireDelay 1 and dt
  // 0.25, starting from zero, call 1 fires at 0.25, calls 2 to 4 bring the timer to 1.0, and call
  // 5 resets it and fires. Call 5 adds no dt, so the next shot is on call 10.
  if (_timer >= FireDelay) {
    hasAttacked = false;
    _timer = 0.0f;
  } else {
    _timer += dt;
    if (hasAttacked) return;
  }
  ShooterAIWeaponBehaviour& weapon = ai.WeaponBehaviour;
  // In the test mode the weapon never counts as empty, whatever Ammo says.
  const bool empty = weapon.Ammo < 1 && !ai.AimIK.DebugAimIK;
  const bool unarmed = !weapon.weaponObject;
  if (empty || unarmed) {
    // A weapon that is missing but not empty ends the step with no action. An empty one goes on to
    // reload.
    if (hasAttacked || !empty) return;
    // Marking the reload as this period's action keeps the trigger and sound from repeating on
    // every step. Ammo itself is not changed here.
    hasAttacked = true;
    if (animator) animator->SetTrigger("Reload");
    ai._audioManager.PlayAudioClip(weapon.ReloadSound);
    return;
  }
  Fire();
  hasAttacked = true;
}

void ShooterAIAttackBehaviour::Fire() {
  ShooterAIStateManager& ai = *ai_;
  if (engine::Animator* animator = ai._animator.Get()) animator->SetTrigger("isFiring");
  ShooterAIWeaponBehaviour& weapon = ai.WeaponBehaviour;
  // The test mode neither spends nor needs cartridges.
  if (!ai.AimIK.DebugAimIK) weapon.Ammo -= 1;
  // The player is shot at only when the shooter and zombie slots are empty; a turret slot does not
  // matter. Once the player's health is below 1, the damage effect takes the place of the shot.
  if (KorvaneFPSController* player = Player.Get(); player && !ShooterAI && !Zombie) {
    if (player->Health.currentHealth < 1)
      player->TakeDamageEffect();
    else
      weapon.ShootTarget(player);
  } else if (Player) {
    // The player and a zombie or shooter AI at once: the shot goes nowhere.
  } else if (ShooterAIStateManager* shooter = ShooterAI.Get()) {
    weapon.ShootTarget(shooter);
  } else if (Dravik::DravikZombieStateManager* zombie = Zombie.Get()) {
    weapon.ShootTarget(zombie);
  } else if (Korvane::Turret* turret = Turret.Get()) {
    weapon.ShootTarget(turret);
  }
}

}  // namespace Korvane
