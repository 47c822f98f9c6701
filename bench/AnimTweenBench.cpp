// Animators and tweens advancing: the animation and tween steps of one frame.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;

const char* const kLimbs[] = {"Body", "Body/Head", "ArmL", "ArmR", "LegL", "LegR"};

// A looping clip swinging each limb about x (and bobbing the body), as the figures' clips do.
std::shared_ptr<engine::AnimationClip> LimbClip(const std::string& name, float length, float swing) {
  using namespace engine;
  auto clip = AnimationClip::Create(name, length, true);
  for (const char* limb : kLimbs) {
    AnimationCurveBinding b;
    b.path = limb;
    b.property = AnimationCurveBinding::Property::LocalEulerX;
    b.curve = AnimationCurve({{0, -swing}, {length / 2, swing}, {length, -swing}});
    clip->curves.push_back(b);
  }
  AnimationCurveBinding bob;
  bob.path = "Body";
  bob.property = AnimationCurveBinding::Property::LocalPositionY;
  bob.curve = AnimationCurve({{0, 1.0f}, {length / 2, 1.05f}, {length, 1.0f}});
  clip->curves.push_back(bob);
  return clip;
}

// A small locomotion machine of the kind the enemies use: a walk blend with root motion, an
// attack on a trigger, back by exit time, death from any state. With curves, the states play
// clips on the limbs and an upper-body layer (masked to the arms) adds a sway at half weight.
std::shared_ptr<engine::AnimatorController> Controller(bool curves = false) {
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
  if (curves) {
    BlendTree& walkBlend = *c->layers[0].states[0].blendTree;  // `loco` moved as states were added
    walkBlend.children[0].clip = LimbClip("Idle", 2.0f, 5.0f);
    walkBlend.children[1].clip = LimbClip("Walk", 1.0f, 30.0f);
    c->layers[0].states[1].clip = LimbClip("Attack", 1.2f, 60.0f);
    c->layers[0].states[2].clip = LimbClip("Dead", 3.0f, 0.0f);
    c->layers[0].states[2].clip->wrapMode = WrapMode::Once;
    const int upper = c->AddLayer("Upper Body");
    c->layers[static_cast<size_t>(upper)].defaultWeight = 0.5f;
    c->layers[static_cast<size_t>(upper)].mask = {"ArmL", "ArmR"};
    c->AddState(upper, "Sway").clip = LimbClip("Sway", 1.5f, 10.0f);
  }
  c->Finish();
  return c;
}

struct Scene {
  engine::Runtime rt;
  explicit Scene(bool curves = false) {
    auto controller = Controller(curves);
    for (int i = 0; i < kCount; ++i) {
      auto* go = engine::GameObject::Create("Zombie");
      if (curves)
        for (const char* limb : {"Body", "ArmL", "ArmR", "LegL", "LegR"}) {
          auto* part = engine::GameObject::Create(limb);
          part->transform()->SetParent(go->transform(), false);
          if (std::string(limb) == "Body") engine::GameObject::Create("Head")->transform()->SetParent(part->transform(), false);
        }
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

// The same machine playing curves on six limbs each (two layers, one masked).
void BM_AnimationStep1000Curves(benchmark::State& state) {
  Scene s(true);
  auto& anim = s.rt.System<engine::AnimationSystem>();
  for (auto _ : state) anim.OnAnimate();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_AnimationStep1000Curves)->Unit(benchmark::kMicrosecond);

void BM_TweenStep1000(benchmark::State& state) {
  Scene s;
  auto& tweens = s.rt.System<engine::TweenSystem>();
  for (auto _ : state) tweens.OnTweens();
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_TweenStep1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
