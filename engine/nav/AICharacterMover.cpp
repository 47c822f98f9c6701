/*
 * Moves a character along its agent's path and reports the motion to an animator. Start stops the
 * agent from moving the object itself; Update then reads the agent's desired velocity, moves and
 * turns the character, hands the resulting position back to the agent and publishes the two
 * amounts. That order matters, because the agent must learn where the character really ended up.
 */
#include "engine/nav/AICharacterMover.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"

namespace engine {

ENGINE_REGISTER(AICharacterMover) {
  t.Field("target", &AICharacterMover::target)
      .Field("forwardParameter", &AICharacterMover::forwardParameter)
      .Field("turnParameter", &AICharacterMover::turnParameter)
      .Field("turnSpeed", &AICharacterMover::turnSpeed)
      .Field("useGravity", &AICharacterMover::useGravity)
      .Method("SetTarget", &AICharacterMover::SetTarget);
}

namespace {
// One writer shared by all movers, created on first use so that it exists however early it is set.
AICharacterMover::FloatWriter& Writer() {
  static AICharacterMover::FloatWriter writer;
  return writer;
}
}  // namespace

void AICharacterMover::SetAnimatorFloatWriter(FloatWriter writer) { Writer() = std::move(writer); }

void AICharacterMover::Start() {
  if (auto* agent = GetComponent<NavMeshAgent>()) {
    agent->updatePosition = false;
    agent->updateRotation = false;
  }
}

void AICharacterMover::Update() {
  NavMeshAgent* agent = GetComponent<NavMeshAgent>();
  const float dt = Time::deltaTime();
  Vector3 move;
  if (agent && agent->isActiveAndEnabled()) {
    if (Transform* t = target.Get()) agent->SetDestination(t->position());
    if (agent->hasPath() && agent->remainingDistance() > agent->stoppingDistance) move = agent->desiredVelocity();
  }
  // Height is left to gravity and the controller, not to the agent's velocity.
  move.y = 0.0f;

  Transform* self = transform();
  CharacterController* cc = GetComponent<CharacterController>();
  if (cc && cc->isActiveAndEnabled()) {
    // On the ground a steady -1 keeps pressing the character down; in the air the speed builds up
    // frame by frame.
    if (useGravity) fallSpeed_ = cc->isGrounded() ? -1.0f : fallSpeed_ + Physics::gravity().y * dt;
    cc->Move(move * dt + Vector3(0, useGravity ? fallSpeed_ * dt : 0.0f, 0));
  } else {
    self->SetPosition(self->position() + move * dt);
  }

  // Turn towards the way it goes.
  float signedTurn = 0.0f;
  // Below a speed of about 0.01 the direction is mostly noise, so the facing is kept.
  if (move.x * move.x + move.z * move.z > 1e-4f) {
    // Passing x before z measures yaw from forward: (0, 1) gives 0 degrees and (1, 0) gives 90.
    const float want = std::atan2(move.x, move.z) * Mathf::Rad2Deg;
    const float now = self->eulerAngles().y;
    signedTurn = Mathf::DeltaAngle(now, want);
    self->SetRotation(Quaternion::Euler(0.0f, Mathf::MoveTowardsAngle(now, want, turnSpeed * dt), 0.0f));
  }
  if (agent && agent->isActiveAndEnabled()) agent->SetNextPosition(self->position());

  // Falls back to 1 to avoid dividing by zero.
  const float top = agent && agent->speed > 0.0f ? agent->speed : 1.0f;
  forward_ = Mathf::Clamp01(move.magnitude() / top);
  // Uses the whole angle still to turn, not this frame's step: 90 degrees gives 0.5.
  turn_ = Mathf::Clamp(signedTurn / 180.0f, -1.0f, 1.0f);
  if (const auto& w = Writer()) {
    w(*gameObject(), forwardParameter, forward_);
    w(*gameObject(), turnParameter, turn_);
  } else if (Animator* animator = GetComponentInChildren<Animator>(); animator && animator->runtimeAnimatorController) {
    animator->SetFloat(forwardParameter, forward_);
    animator->SetFloat(turnParameter, turn_);
  }
}

}  // namespace engine
