#pragma once
#include <functional>
#include <string>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

namespace engine {

class GameObject;

// Walks its character to `target` through the NavMeshAgent on the same object: each frame the
// agent's destination follows the target, the agent's desired velocity drives a
// CharacterController move (with gravity) or, without one, the transform, the character turns
// towards where it goes, and its speed goes into the animator floats `forwardParameter` (speed as
// a fraction of the agent's speed) and `turnParameter` (signed turn, -1..1). The agent only
// simulates (updatePosition and updateRotation off); the mover hands it the character's position.
class AICharacterMover : public Behaviour {
  ENGINE_COMPONENT(AICharacterMover, Behaviour)

 public:
  Ref<Transform> target;
  std::string forwardParameter = "Forward";
  std::string turnParameter = "Turn";
  float turnSpeed = 360.0f;  // degrees per second
  bool useGravity = true;

  float forwardAmount() const { return forward_; }
  float turnAmount() const { return turn_; }
  void SetTarget(Transform* t) { target = t; }

  // The amounts go to the Animator on this object or a child; a writer set here replaces that
  // (tests, or characters whose animator lives elsewhere).
  using FloatWriter = std::function<void(GameObject& object, const std::string& name, float value)>;
  static void SetAnimatorFloatWriter(FloatWriter writer);

  void Start() override;
  void Update() override;

 private:
  float forward_ = 0.0f;
  float turn_ = 0.0f;
  float fallSpeed_ = 0.0f;
};

}  // namespace engine
