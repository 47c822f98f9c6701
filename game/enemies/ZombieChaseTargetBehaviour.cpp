/*
 * Chooses what the zombie pursues and steers the agent there. Sightings come in through
 * CanChaseThisTarget, which takes the target, hands food to the eating behaviour or refuses it by
 * priority. When the player is lost, SetLastPlayerPositionVector swaps the target for a marker,
 * and Run then walks to whichever transform is set. The target and its tag are shared with the
 * eating behaviour, which also writes them. Init must run first, because the other steps use the
 * zombie pointer and the marker it sets up.
 */
#include "game/enemies/ZombieChaseTargetBehaviour.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

namespace {
// Both tags stand for the player, so losing either one can lead to the marker.
bool IsPlayerKind(const std::string& tag) { return tag == "Player" || tag == "AwarenessTrigger"; }
}  // namespace

void ZombieChaseTargetBehaviour::Reflect(engine::RecordBuilder<ZombieChaseTargetBehaviour>& b) {
  using C = ZombieChaseTargetBehaviour;
  b.Field("currentChasingTargetTag", &C::currentChasingTargetTag)
      .Field("targetPosition", &C::targetPosition)
      .Field("chaseAnimation", &C::chaseAnimation)
      .Field("useHeadTrack", &C::useHeadTrack)
      .Field("lastPlayerPosition", &C::lastPlayerPosition);
}

void ZombieChaseTargetBehaviour::Init(DravikZombieStateManager& zombie) {
  zombie_ = &zombie;
  CreateMarker();
}

void ZombieChaseTargetBehaviour::CreateMarker() {
  engine::GameObject* marker = engine::GameObject::Create("Last Known Position", zombie_->gameObject()->scene());
  marker->layer = kMarkerLayer;
  marker->tag = "Destination";
  marker->AddComponent<engine::SphereCollider>()->isTrigger = true;
  // Stays inactive until a player is lost and the marker has been moved to a real position.
  marker->SetActive(false);
  lastPlayerPosition = marker;
}

void ZombieChaseTargetBehaviour::Take(engine::Transform* t) {
  ZombieEatingBehaviour& eating = zombie_->eatingBehaviour;
  // StopEating clears the target and sets the state to Patrolling, so it has to run before the new
  // state, target and tag are written.
  if (eating.isEating || zombie_->currentZombieState == ZombieStates::Eating) eating.StopEating();
  zombie_->currentZombieState = ZombieStates::Chasing;
  targetPosition = t;
  currentChasingTargetTag = t->gameObject()->tag;
}

void ZombieChaseTargetBehaviour::CanChaseThisTarget(engine::Transform* t) {
  if (!t || zombie_->currentZombieState == ZombieStates::Die) return;
  const std::string& tag = t->gameObject()->tag;
  // A second object with the tag already being chased is ignored, even if it is nearer.
  if (tag == currentChasingTargetTag) return;
  // The tag is also cleared while the zombie walks to the marker, so a new sighting can replace
  // the marker without a priority contest.
  if (currentChasingTargetTag.empty()) {
    if (tag == zombie_->eatingBehaviour.FoodTag) {
      zombie_->eatingBehaviour.OfferFood(t);
      return;
    }
    // An object on the food layer that lacks the food tag is not chased as an ordinary target.
    if (t->gameObject()->layer == engine::LayerMask::NameToLayer("Food")) return;
    Take(t);
    return;
  }
  const ZombieSightBehaviour& sight = zombie_->sightBehaviour;
  // Equal priority keeps the current target, which stops two equal targets from taking turns.
  if (sight.PriorityOf(tag) > sight.PriorityOf(currentChasingTargetTag)) {
    Take(t);
  } else {
    engine::Log::Info("Can't chase : " + tag + " because of low priority then : " + currentChasingTargetTag);
  }
}

void ZombieChaseTargetBehaviour::SetLastPlayerPositionVector(engine::Transform* t) {
  engine::GameObject* marker = lastPlayerPosition.Get();
  // Both the lost object and the current target must be of the player kind. After the tag is
  // cleared below, a repeated call does nothing until a player is chased again, so the marker
  // stays put.
  if (!marker || !t || !IsPlayerKind(t->gameObject()->tag) || !IsPlayerKind(currentChasingTargetTag)) return;
  currentChasingTargetTag.clear();
  marker->transform()->SetPosition(t->position());
  targetPosition = marker->transform();
  marker->SetActive(true);
}

// The tag goes together with the target; a leftover tag would make CanChaseThisTarget ignore the
// next object that carries it.
void ZombieChaseTargetBehaviour::ClearTarget() {
  targetPosition = nullptr;
  currentChasingTargetTag.clear();
}

void ZombieChaseTargetBehaviour::Run(float dt) {
  DravikZombieStateManager& z = *zombie_;
  engine::NavMeshAgent* agent = z.Locomotion.DravikAgent.Get();
  engine::Transform* target = targetPosition.Get();
  if (z.currentZombieState == ZombieStates::Hit || z.currentZombieState == ZombieStates::Attacking || !target || !agent)
    return;
  // The agent's destination is the goal put on the mesh, so compare with what was asked for. No
  // new plan while a link is being crossed: planning drops the agent off the link.
  const engine::Vector3 goal = target->position();
  // A target standing still with a valid path costs no new plan, while a lost path is asked for
  // again even if the goal has not moved.
  if ((goal != requested_ || !agent->hasPath()) && !z.offmeshBehaviour.isTraversing && !agent->isOnOffMeshLink()) {
    agent->SetDestination(goal);
    requested_ = goal;
  }
  if (lastPlayerPosition && target == lastPlayerPosition->transform() && z.eatingBehaviour.currentFoodSource)
    z.eatingBehaviour.StopEating();
  agent->Resume();
  z.Locomotion.TurnOrWalk(z.Locomotion.ChaseAngleThreshold, chaseAnimation, dt);
}

}  // namespace Dravik
