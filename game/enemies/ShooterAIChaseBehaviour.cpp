/*
 * Holds the goal the AI is heading for and drives its navigation agent there. CanChaseThisTarget
 * offers a goal, SetLastPlayerPositionVector swaps a lost player for a marker and ClearTarget
 * drops the goal; Run walks to targetPosition while the AI's shared state is Chase. Init must come
 * first, since it stores the AI and creates the marker.
 */
#include "game/enemies/ShooterAIChaseBehaviour.h"

#include "engine/physics/SphereCollider.h"
#include "game/enemies/ShooterAIStateManager.h"

namespace Korvane {

namespace {
bool IsShooterPlayerKind(const std::string& tag) { return tag == "Player" || tag == "AwarenessTrigger"; }
}  // namespace

void ShooterAIChaseBehaviour::Reflect(engine::RecordBuilder<ShooterAIChaseBehaviour>& b) {
  using C = ShooterAIChaseBehaviour;
  b.Field("currentChasingTargetTag", &C::currentChasingTargetTag)
      .Field("targetPosition", &C::targetPosition)
      .Field("chaseAnimation", &C::chaseAnimation)
      .Field("useHeadTrack", &C::useHeadTrack)
      .Field("lastPlayerPosition", &C::lastPlayerPosition);
}

void ShooterAIChaseBehaviour::Init(ShooterAIStateManager& ai) {
  ai_ = &ai;
  CreateMarker();
}

void ShooterAIChaseBehaviour::CreateMarker() {
  engine::GameObject* marker = engine::GameObject::Create("Last Known Position", ai_->gameObject()->scene());
  marker->layer = kMarkerLayer;
  marker->tag = "Destination";
  // As a trigger the marker can be detected without blocking anything that walks through it.
  marker->AddComponent<engine::SphereCollider>()->isTrigger = true;
  marker->SetActive(false);
  lastPlayerPosition = marker;
}

void ShooterAIChaseBehaviour::CanChaseThisTarget(engine::Transform* t) {
  if (!t) return;
  const std::string& tag = t->gameObject()->tag;
  if (tag == currentChasingTargetTag) return;
  if (ai_->_AIType == AIType::Companion && tag == "Player") return;
  // A goal is accepted only while no tag is recorded; otherwise the current one stays.
  if (currentChasingTargetTag.empty()) targetPosition = t;
}

void ShooterAIChaseBehaviour::SetLastPlayerPositionVector(engine::Transform* t) {
  engine::GameObject* marker = lastPlayerPosition.Get();
  // Both the lost object and the recorded tag must be of the player kind. With "Turret" recorded,
  // losing sight of the player changes nothing.
  if (!marker || !t || !IsShooterPlayerKind(t->gameObject()->tag) || !IsShooterPlayerKind(currentChasingTargetTag))
    return;
  // The empty tag lets CanChaseThisTarget replace the marker as soon as a real target is offered.
  currentChasingTargetTag.clear();
  // The position is copied, so the marker stays put while the player moves on.
  marker->transform()->SetPosition(t->position());
  targetPosition = marker->transform();
  marker->SetActive(true);
}

void ShooterAIChaseBehaviour::ClearTarget() {
  targetPosition = nullptr;
  currentChasingTargetTag.clear();
}

void ShooterAIChaseBehaviour::Run(float dt) {
  ShooterAIStateManager& ai = *ai_;
  engine::NavMeshAgent* agent = ai._shooterAIAgent.Get();
  if (ai.currentShooterState != ShooterAIStates::Chase || !agent) return;
  const engine::Transform* target = targetPosition.Get();
  if (!target) {
    // A goal that was cleared or no longer exists ends the chase, and the next call returns at the
    // state check.
    ai.currentShooterState = ShooterAIStates::Idle;
    return;
  }
  // The agent's destination is the goal put on the mesh, so compare with what was asked for.
  const engine::Vector3 goal = target->position();
  // A path is requested for the first goal, for a goal that moved and when the agent has lost its
  // path. A target standing still costs no new request per step.
  if (!hasRequest_ || goal != requested_ || !agent->hasPath()) {
    agent->SetDestination(goal);
    requested_ = goal;
    hasRequest_ = true;
  }
  // The attack behaviour stops the agent while firing, so it must be released here even when the
  // goal is unchanged.
  agent->Resume();
  ai.BlendWalk(chaseAnimation, ShooterAIStateManager::kBlendRate, dt);
}

}  // namespace Korvane
