// Animators and tweens advancing: the animation and tween steps of one frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;

// A small locomotion machine of the kind the enemies use: a walk blend with root motion, an
// attack on a trigger, back by exit time, death from any state.
std::shared_ptr<engine::AnimatorController> Controller() {
  using namespace engine;
  auto c = std::make_shared<AnimatorController>();
  const int vertical = c->AddParameter("Vertical", AnimatorControllerParameterType::Float);
  const int attack = c->AddParameter("Attack", AnimatorControllerParameterType::Trigger);
  const int death = c->AddParameter("Death", AnimatorControllerParameterType::Trigger);
  c->AddLayer("Base Layer");
  AnimatorState& loco = c->AddState(0, "Locomotion");
  loco.loop = loco.loopGiven = true;
  loco.blendTree = BlendTree{};
  loco.blendTree->parameter = vertical;
  BlendChild idle, walk;
  idle.threshold = 0;
  idle.length = 2;
  walk.threshold = 1;
  walk.length = 1;
  walk.hasRoot = true;
  walk.rootVelocity = {0, 0, 1.5f};
  loco.blendTree->children = {idle, walk};
  c->AddState(0, "Attack").length = 1.2f;
  c->AddState(0, "Dead").length = 3.0f;
  AnimatorTransition& toAttack = c->AddTransition(0, 0, 1);
  AnimatorController::AddCondition(toAttack, AnimatorConditionMode::If, attack);
  toAttack.duration = 0.1f;
  toAttack.fixedDuration = true;
  AnimatorTransition& back = c->AddTransition(0, 1, 0);
  back.hasExitTime = true;
  back.exitTime = 0.9f;
  back.duration = 0.25f;
  AnimatorController::AddCondition(c->AddAnyStateTransition(0, 2), AnimatorConditionMode::If, death);
  c->Finish();
  return c;
}

struct Scene {
  engine::Runtime rt;
  Scene() {
    auto controller = Controller();
    for (int i = 0; i < kCount; ++i) {
      auto* go = engine::GameObject::Create("Zombie");
      auto* a = go->AddComponent<engine::Animator>();
      a->runtimeAnimatorController = controller;
      a->applyRootMotion = true;
      a->SetFloat("Vertical", static_cast<float>(i % 10) / 10.0f);
      if (i % 7 == 0) a->SetTrigger("Attack");
      auto* marker = engine::GameObject::Create("Marker");
      engine::Tweens::LocalMove(marker->transform(), {0, 2, 0}, 0.5f + static_cast<float>(i % 5) * 0.1f)
          .SetEase(engine::Ease::InOutSine)
          .SetLoops(-1, engine::LoopType::Yoyo);
    }
    rt.RunFrames(3);  // past the first states and starts
  }
};

// One whole frame of 1,000 animators and 1,000 tweens (the frame's other steps have nothing to do).
void BM_Frame1000AnimatorsAnd1000Tweens(benchmark::State& state) {
  Scene s;
  for (auto _ : state) s.rt.Tick();
  state.SetItemsProcessed(state.iterations() * 2 * kCount);
}
BENCHMARK(BM_Frame1000AnimatorsAnd1000Tweens)->Unit(benchmark::kMicrosecond);

// The two steps on their own.
void BM_AnimationStep1000(benchmark::State& state) {
  Scene s;
  auto& anim = s.rt.System<engine::AnimationSystem>();
  for (auto _ : state) anim.OnAnimate();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AnimationStep1000)->Unit(benchmark::kMicrosecond);

void BM_TweenStep1000(benchmark::State& state) {
  Scene s;
  auto& tweens = s.rt.System<engine::TweenSystem>();
  for (auto _ : state) tweens.OnTweens();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenStep1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
