#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/object/Component.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

// A hook on a state of an animator controller, named by type in the controller file with its
// field values. Each animator gets its own instances. Enter comes on the frame the state starts
// (a transition into it begins), Update on each later frame while it plays, Exit on the frame
// it stops (the transition out ends); Move and IK with the animator's root-motion and IK passes.
// Derive with ENGINE_COMPONENT(Type, engine::StateMachineBehaviour) and ENGINE_REGISTER as for
// components; it is not attached to an object (use animator.gameObject()).
class StateMachineBehaviour : public Component {
  ENGINE_COMPONENT(StateMachineBehaviour, Component)

 public:
  virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateMove(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}
  virtual void OnStateIK(Animator& /*animator*/, const AnimatorStateInfo& /*stateInfo*/, int /*layerIndex*/) {}

  // Makes an instance of a registered behaviour type with the given field values; null with an
  // error naming the field.
  static std::unique_ptr<StateMachineBehaviour> Create(const TypeInfo& type, const nlohmann::json& fields, std::string& error);
};

}  // namespace engine
