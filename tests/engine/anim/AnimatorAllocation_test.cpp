// Counts the heap allocations of animator steps (operator new is replaced in this executable;
// it counts only while a test asks). Not under AddressSanitizer, which owns the allocator.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "AnimTestTypes.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Sanitizers.h"

// The replacements pair malloc with free themselves; GCC cannot see that through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Read by the operator new below. The test raises it just around the code it measures, which keeps
// setup and gtest's own allocations out of the count.
bool counting = false;
long allocations = 0;
}  // namespace

#if !ENGINE_ADDRESS_SANITIZER
// A zero size asks for one byte because malloc(0) may return null, which would be taken for
// running out of memory. The library's array form calls this one by default, so arrays are counted
// too.
void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

using namespace engine;
using P = AnimationCurveBinding::Property;

namespace {

// A looping clip with six curves, two properties on each of three paths. Each curve rises from 0
// to 10 at half the length and falls back: for 2 s the keys lie at 0, 1 and 2.
std::shared_ptr<AnimationClip> Swing(const std::string& name, float length) {
  auto clip = AnimationClip::Create(name, length, true);
  for (const char* path : {"Arm", "Leg", "Leg/Foot"})
    for (P p : {P::LocalEulerX, P::LocalPositionY}) {
      AnimationCurveBinding b;
      b.path = path;
      b.property = p;
      b.curve = AnimationCurve({{0, 0}, {length / 2, 10}, {length, 0}});
      clip->curves.push_back(b);
    }
  return clip;
}

TEST(AnimatorAllocation, AWarmStepAllocatesNothing) {
#if ENGINE_ADDRESS_SANITIZER
  GTEST_SKIP() << "the sanitizer's allocator is not counted";
#endif
  Runtime rt{Runtime::Options{0.1f, 1}};
  auto c = std::make_shared<AnimatorController>();
  const int speed = c->AddParameter("Speed", AnimatorControllerParameterType::Float);
  const int go = c->AddParameter("Go", AnimatorControllerParameterType::Trigger);
  c->AddLayer("Base Layer");
  AnimatorState& walk = c->AddState(0, "Walk");
  walk.blendTree = BlendTree{};
  walk.blendTree->parameter = speed;
  BlendChild slow, fast;
  slow.clip = Swing("Slow", 2.0f);
  fast.clip = Swing("Fast", 1.0f);
  fast.threshold = 1.0f;
  walk.blendTree->children = {slow, fast};
  c->AddState(0, "Run").clip = Swing("Run", 0.8f);
  AnimatorController::AddCondition(c->AddTransition(0, 0, 1), AnimatorConditionMode::If, go);
  c->layers[0].states[0].transitions[0].duration = 0.5f;
  // Run leaves by itself half way through its 0.8 s clip, so the next round's trigger finds Walk
  // again.
  AnimatorTransition& back = c->AddTransition(0, 1, 0);
  back.hasExitTime = true;
  back.exitTime = 0.5f;
  back.duration = 0.3f;
  const int upper = c->AddLayer("Upper");
  c->layers[static_cast<size_t>(upper)].defaultWeight = 0.5f;
  c->layers[static_cast<size_t>(upper)].mask = {"Arm"};
  c->AddState(upper, "Wave").clip = Swing("Wave", 1.5f);
  c->Finish();

  GameObject* figure = GameObject::Create("Figure");
  for (const char* name : {"Arm", "Leg"}) GameObject::Create(name)->transform()->SetParent(figure->transform(), false);
  GameObject::Create("Foot")->transform()->SetParent(figure->transform()->Find("Leg"), false);
  figure->AddComponent<MoveTaker>();  // the root-motion pass lists it every step
  auto* anim = figure->AddComponent<Animator>();
  anim->runtimeAnimatorController = c;
  anim->SetFloat(speed, 0.4f);
  // Uncounted frames first: work done once, at the first steps, is outside what this test
  // measures.
  rt.RunFrames(3);

  allocations = 0;
  counting = true;
  // One deliberate allocation shows that the replaced operator is in use; without it a zero below
  // could mean that nothing is counted.
  auto probe = std::make_unique<int>(1);
  counting = false;
  ASSERT_EQ(allocations, 1) << "the counter sees allocations";

  long worst = 0;
  for (int round = 0; round < 4; ++round) {
    anim->SetTrigger(go);  // through a cross-fade and back by exit time
    for (int i = 0; i < 12; ++i) {
      allocations = 0;
      counting = true;
      // Advance is called directly, so the count covers the animator's step and not the rest of a
      // frame.
      anim->Advance(0.1f);
      counting = false;
      worst = std::max(worst, allocations);
    }
  }
  EXPECT_EQ(worst, 0);
  // Four rounds of twelve steps make 48, so more than 40 moves shows the measured steps did reach
  // the root-motion pass.
  EXPECT_GT(figure->GetComponent<MoveTaker>()->moves, 40);
}

}  // namespace
