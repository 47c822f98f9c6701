#pragma once
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/object/Behaviour.h"

// What the animation tests watch: calls from animation events, root-motion and IK passes.
class AnimProbe : public engine::Behaviour {
  ENGINE_COMPONENT(AnimProbe, engine::Behaviour)

 public:
  static std::vector<std::string>& Log();
  void OnAttack();
  void Step(int n);
};

class MoveTaker : public engine::Behaviour {
  ENGINE_COMPONENT(MoveTaker, engine::Behaviour)

 public:
  int moves = 0;
  engine::Vector3 seen;
  void OnAnimatorMove() override;
};

class IKTaker : public engine::Behaviour {
  ENGINE_COMPONENT(IKTaker, engine::Behaviour)

 public:
  std::vector<int> layers;
  void OnAnimatorIK(int layer) override;
};

// Sets "isAttacking" while the state's normalised time is inside [start, end).
class WindowHook : public engine::StateMachineBehaviour {
  ENGINE_COMPONENT(WindowHook, engine::StateMachineBehaviour)

 public:
  float start = 0.0f, end = 1.0f;
  void OnStateEnter(engine::Animator& a, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateUpdate(engine::Animator& a, const engine::AnimatorStateInfo& info, int layer) override;
  void OnStateExit(engine::Animator& a, const engine::AnimatorStateInfo& info, int layer) override;
};
