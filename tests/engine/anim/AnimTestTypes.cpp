/*
 * Components and a state hook that record or act on the animator's callbacks, for tests to check
 * afterwards. AnimProbe and WindowHook write to one shared log, so its order shows how events and
 * state changes interleave; MoveTaker and IKTaker keep their records in their own fields.
 */
#include "AnimTestTypes.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

using namespace engine;

ENGINE_REGISTER(AnimProbe) { t.Method("OnAttack", &AnimProbe::OnAttack).Method("Step", &AnimProbe::Step); }
ENGINE_REGISTER(MoveTaker) {}
ENGINE_REGISTER(IKTaker) {}
ENGINE_REGISTER(WindowHook) { t.Field("start", &WindowHook::start).Field("end", &WindowHook::end); }

// The log lives for the whole process, so entries from an earlier test remain until cleared.
std::vector<std::string>& AnimProbe::Log() {
  static std::vector<std::string> log;
  return log;
}
void AnimProbe::OnAttack() { Log().push_back("OnAttack"); }
void AnimProbe::Step(int n) { Log().push_back("Step " + std::to_string(n)); }

void MoveTaker::OnAnimatorMove() {
  ++moves;
  seen = GetComponent<Animator>()->deltaPosition();
}

void IKTaker::OnAnimatorIK(int layer) {
  layers.push_back(layer);
  auto* a = GetComponent<Animator>();
  a->SetIKPosition(AvatarIKGoal::LeftHand, {1, 2, 3});
  a->SetIKPositionWeight(AvatarIKGoal::LeftHand, 1.0f);
  a->SetLookAtPosition({0, 1, 5});
  a->SetLookAtWeight(1.0f);
  a->SetBoneLocalRotation(HumanBodyBones::Spine, Quaternion::Euler(10, 0, 0));
}

void WindowHook::OnStateEnter(Animator& a, const AnimatorStateInfo&, int) {
  AnimProbe::Log().push_back("enter");
  a.SetBool("isAttacking", false);
}
void WindowHook::OnStateUpdate(Animator& a, const AnimatorStateInfo& info, int) {
  // With start 0.2 and end 0.5, a time of 0.2 sets the flag and 0.5 clears it. Times past 1 are
  // not wrapped, so 1.3 gives false.
  a.SetBool("isAttacking", info.normalizedTime >= start && info.normalizedTime < end);
}
void WindowHook::OnStateExit(Animator& a, const AnimatorStateInfo&, int) {
  AnimProbe::Log().push_back("exit");
  // Leaving the state mid-window would otherwise keep the flag set, as this hook's updates no
  // longer clear it.
  a.SetBool("isAttacking", false);
}
