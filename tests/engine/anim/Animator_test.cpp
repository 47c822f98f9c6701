/*
 * Runs the controller-driven Animator on an object whose controller comes from the fixtures
 * folder: transitions, clip events, state hooks, root motion, IK callbacks, parameters, enabling
 * and time scale. The fixture's tests set parameters or call Play, step the runtime at 0.1 s a
 * frame, then read state info, transforms or the shared AnimProbe log. Where a trigger is tested,
 * one tick comes first so that the default state is already running. The last test uses no
 * animator and hands bad documents straight to the parser.
 */
#include <gtest/gtest.h>

#include "AnimTestTypes.h"
#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneFile.h"

using namespace engine;

namespace {

// Content from tests/engine/anim/fixtures; 10 frames a second keep the arithmetic readable.
struct AnimatorTest : ::testing::Test {
  // Held by pointer so that SetUp can set the content root before the runtime exists and TearDown
  // can end the runtime before the root changes back.
  std::unique_ptr<Runtime> rt;
  Animator* anim = nullptr;
  GameObject* zombie = nullptr;
  void SetUp() override {
    ContentPaths::SetRoot(std::string(SHOOTER_TEST_DIR) + "/fixtures");
    rt = std::make_unique<Runtime>(Runtime::Options{0.1f, 1});
    Log::Clear();
    AnimProbe::Log().clear();
    zombie = GameObject::Create("Zombie");
    GameObject::Create("Arm")->transform()->SetParent(zombie->transform());
    zombie->AddComponent<AnimProbe>();
    anim = zombie->AddComponent<Animator>();
    anim->runtimeAnimatorController = AssetCache<AnimatorController>::Get("zombie.controller.json");
    // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on without
    // a controller.
    ASSERT_NE(anim->runtimeAnimatorController, nullptr);
  }
  void TearDown() override {
    rt.reset();
    ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
  }
  // During a blend this is still the state being left; the one being entered is read with
  // GetNextAnimatorStateInfo.
  std::string State() { return anim->GetCurrentAnimatorStateInfo(0).name; }
};

TEST_F(AnimatorTest, ATransitionFiresOnATriggerAndConsumesIt) {
  rt->Tick();
  EXPECT_EQ(State(), "Locomotion");
  anim->SetTrigger("Attack");
  EXPECT_TRUE(anim->GetTrigger("Attack"));
  rt->Tick();
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_EQ(anim->GetNextAnimatorStateInfo(0).name, "Attack");
  EXPECT_FALSE(anim->GetTrigger("Attack")) << "taking the transition used the trigger up";
  rt->Tick();
  EXPECT_FALSE(anim->IsInTransition(0)) << "a 0.1 s blend ends at the next step";
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsTag("Strike"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Attack"));
  // The exit time (1.0 of a 1 s clip) brings it back; a trigger set meanwhile waits for its transition.
  rt->RunFrames(9);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_EQ(anim->GetNextAnimatorStateInfo(0).name, "Locomotion");
  // The blend back lasts 0.25 s, which takes three steps of 0.1 s.
  rt->RunFrames(3);
  EXPECT_EQ(State(), "Locomotion");
}

TEST_F(AnimatorTest, AnAnimationEventCallsItsMethodAtItsTime) {
  rt->Tick();
  anim->SetTrigger("Attack");
  rt->Tick();  // Attack enters at 0, 0.1 s before these steps
  std::vector<float> firedAt;
  for (int i = 0; i < 10; ++i) {
    // Remembers the log's size so that only entries added by this step are timed.
    size_t before = AnimProbe::Log().size();
    rt->Tick();
    // Pairs each new entry with the state's time after the step; the clip lasts 1 s, so normalised
    // time equals seconds. If the blend out has already begun, 1.0 is stored instead, which the
    // checks against 0.5 and 0.9 would reject.
    for (size_t k = before; k < AnimProbe::Log().size(); ++k)
      if (AnimProbe::Log()[k] == "OnAttack" || AnimProbe::Log()[k] == "Step 3")
        firedAt.push_back(anim->IsInTransition(0) ? 1.0f : anim->GetCurrentAnimatorStateInfo(0).normalizedTime);
  }
  // Both events lie where one step ends and the next begins, so a count of one shows that neither
  // step skipped the event and that it did not fire twice.
  EXPECT_EQ(std::count(AnimProbe::Log().begin(), AnimProbe::Log().end(), "OnAttack"), 1);
  EXPECT_EQ(std::count(AnimProbe::Log().begin(), AnimProbe::Log().end(), "Step 3"), 1) << "the int argument is passed";
  ASSERT_EQ(firedAt.size(), 2u);
  EXPECT_NEAR(firedAt[0], 0.5f, 1e-4f) << "fired in the step that reached 0.5 s";
  EXPECT_NEAR(firedAt[1], 0.9f, 1e-4f);
}

TEST_F(AnimatorTest, StateHooksEnterUpdateExitAndReadNormalisedTime) {
  rt->Tick();
  anim->SetTrigger("Attack");
  std::vector<bool> window;
  // The flag is read after each step. The third reading is at 0.2, before the window; the fourth,
  // at 0.3, is the first true one, and the eighth, at 0.7, the last.
  for (int i = 0; i < 12; ++i) {
    rt->Tick();
    window.push_back(anim->GetBool("isAttacking"));
  }
  // Attack: entered in step 1 (its time 0), then 0.1 .. 1.0 a step; its hook keeps the flag for [0.25, 0.75).
  EXPECT_EQ(window, (std::vector<bool>{false, false, false, true, true, true, true, true, false, false, false, false}));
  EXPECT_EQ(AnimProbe::Log().front(), "enter");
  rt->RunFrames(3);  // the 0.25 blend out of it ends
  EXPECT_NE(std::find(AnimProbe::Log().begin(), AnimProbe::Log().end(), "exit"), AnimProbe::Log().end());
}

TEST_F(AnimatorTest, AnyStateTransitionReachesDeathFromAnywhereOnce) {
  rt->Tick();
  anim->SetTrigger("Attack");
  // The first of these steps enters Attack and the second ends the 0.1 s blend, so Attack is the
  // current state and not just the next one.
  rt->RunFrames(3);
  ASSERT_EQ(State(), "Attack");
  anim->SetTrigger("Death");
  rt->Tick();
  EXPECT_EQ(State(), "Dead") << "a zero-length blend switches at once";
  EXPECT_EQ(AnimProbe::Log().back(), "exit") << "leaving the attack ran its exit hook";
  // Five seconds show that nothing leads out of Dead and that the used trigger does not take
  // effect again.
  rt->RunFrames(50);
  EXPECT_EQ(State(), "Dead");
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "normalised time keeps counting";
}

TEST_F(AnimatorTest, BlendTreeRootMotionDrivesDeltasAndTheTransform) {
  // Turned a quarter about the y axis, the clips' forward motion along z comes out along x, which
  // shows that deltas are given in world space.
  zombie->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  anim->SetFloat("Vertical", 0.5f);
  rt->Tick();
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).length, 1.5f, 1e-5f) << "lengths blend by weight";
  // Half of (0, 0, 1.5) m/s for 0.1 s, turned to face +x.
  EXPECT_NEAR(anim->deltaPosition().x, 0.075f, 1e-5f);
  EXPECT_NEAR(anim->deltaPosition().z, 0.0f, 1e-5f);
  EXPECT_NEAR(anim->velocity().x, 0.75f, 1e-4f);
  EXPECT_EQ(zombie->transform()->position(), Vector3()) << "root motion is not applied unless asked";
  anim->applyRootMotion = true;
  anim->speed = 2.0f;
  rt->Tick();
  // Double speed makes a 0.1 s frame 0.2 s of animation: 0.75 * 0.2 = 0.15. The tolerance also
  // shows that the move uses the facing from before this step's turn, since at 93 degrees x would
  // be about 0.1498.
  EXPECT_NEAR(zombie->transform()->position().x, 0.15f, 1e-5f);
  EXPECT_NEAR(Quaternion::Angle(zombie->transform()->rotation(), Quaternion::Euler(0, 93, 0)), 0.0f, 0.01f)
      << "turns 15 degrees a second at half blend, for 0.2 s of animation";
  auto* taker = zombie->AddComponent<MoveTaker>();
  const Vector3 at = zombie->transform()->position();
  rt->Tick();
  EXPECT_EQ(taker->moves, 1);
  // Compares the length alone, because the object now faces 93 degrees and the move no longer lies
  // along x.
  EXPECT_NEAR(taker->seen.magnitude(), 0.15f, 1e-4f);
  EXPECT_EQ(zombie->transform()->position(), at) << "a behaviour that takes OnAnimatorMove moves the object itself";
}

TEST_F(AnimatorTest, CurvesPoseChildTransformsAndPlaySwitchesAtOnce) {
  // Starts half way through the 1 s clip, and the tick adds 0.1 s. That is a fifth of the way from
  // the key at 0.5 to the one at 1, so the arm stands at 80 * (1 - 0.104) = 71.68 degrees.
  anim->Play("Attack", 0, 0.5f);
  rt->Tick();
  // At 0.6 s, between keys (0.5, 80) and (1, 0) with flat tangents: 80 * (1 - smoothstep(0.2)).
  EXPECT_NEAR(zombie->transform()->Find("Arm")->localEulerAngles().x, 80 * (1 - (3 * 0.04f - 2 * 0.008f)), 1e-3f);
  // No tick follows before the state is read: Play changes it within the call.
  anim->Play("Dead");
  EXPECT_EQ(State(), "Dead");
  // The duration is a fraction of the state being left, here Dead with its 3 s, and not a number
  // of seconds.
  anim->CrossFade("Locomotion", 0.5f);
  EXPECT_TRUE(anim->IsInTransition(0));
  EXPECT_NEAR(anim->GetAnimatorTransitionInfo(0).duration, 1.5f, 1e-5f) << "half of the 3 s state";
}

TEST_F(AnimatorTest, IKPassesRecordGoalsAndBonesAreFoundByName) {
  // The name carries a prefix, so the lookup for Spine cannot depend on an exact match.
  GameObject* spine = GameObject::Create("rig:Spine");
  spine->transform()->SetParent(zombie->transform());
  auto* ik = zombie->AddComponent<IKTaker>();
  rt->Tick();
  // One step must give exactly one callback, for layer 0; the goals and weights read below are
  // those in force after it.
  EXPECT_EQ(ik->layers, std::vector<int>{0});
  EXPECT_EQ(anim->GetIKPosition(AvatarIKGoal::LeftHand), Vector3(1, 2, 3));
  EXPECT_EQ(anim->GetIKPositionWeight(AvatarIKGoal::LeftHand), 1.0f);
  EXPECT_EQ(anim->lookAtWeight(), 1.0f);
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Spine), spine->transform());
  EXPECT_NEAR(spine->transform()->localEulerAngles().x, 10.0f, 1e-3f);
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), nullptr);
  // Added after the lookup of Head has already come back null, so this also shows that a failed
  // lookup is not kept as the answer.
  anim->bones.push_back({HumanBodyBones::Head, "Arm"});
  EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), zombie->transform()->Find("Arm"));
}

TEST_F(AnimatorTest, ParametersKeepTheirKindsAndUnknownNamesWarnOnce) {
  EXPECT_EQ(anim->GetInteger("HitID"), 1) << "file default";
  anim->SetInteger("HitID", 3);
  // The hash and the name must reach the same parameter: the value written by name is read back by
  // hash.
  EXPECT_EQ(anim->GetInteger(Animator::StringToHash("HitID")), 3);
  // Two writes to the same unknown name, since the count below must stay at one.
  anim->SetFloat("Nope", 1);
  anim->SetFloat("Nope", 2);
  anim->SetBool("Vertical", true);
  EXPECT_EQ(Log::Count("parameter \"Nope\" does not exist"), 1);
  EXPECT_TRUE(Log::Contains("parameter \"Vertical\" is a float, not a bool"));
  // Damping takes its time step as an argument, so no tick is needed. One call with 0.1 s against
  // a damping time of 0.5 s covers only part of the way to 1.
  anim->SetFloat("Vertical", 1.0f, 0.5f, 0.1f);
  EXPECT_GT(anim->GetFloat("Vertical"), 0.0f);
  EXPECT_LT(anim->GetFloat("Vertical"), 1.0f) << "damped";
}

TEST_F(AnimatorTest, ReEnablingStartsFromTheDefaultStateUnlessKept) {
  rt->Tick();
  anim->Play("Dead");
  // Off and on again with no frame between is enough to drop Dead and start over.
  anim->SetEnabled(false);
  anim->SetEnabled(true);
  rt->Tick();
  EXPECT_EQ(State(), "Locomotion");
  anim->keepAnimatorStateOnDisable = true;
  anim->Play("Dead");
  anim->SetEnabled(false);
  // Play put Dead at time 0 before the animator was disabled, so any step taken while it is off
  // would show as a time above 0.
  rt->RunFrames(5);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f, 1e-6f) << "a disabled animator stands still";
  anim->SetEnabled(true);
  rt->Tick();
  EXPECT_EQ(State(), "Dead");
}

TEST_F(AnimatorTest, ScaledTimeDrivesItUnlessUnscaled) {
  rt->Tick();
  Time::SetTimeScale(0.0f);
  // With the scale at zero each step adds nothing, so this time can be compared exactly.
  const float t = anim->GetCurrentAnimatorStateInfo(0).normalizedTime;
  rt->RunFrames(5);
  EXPECT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
  // The scale stays at zero, so whatever progress follows comes from unscaled time.
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  rt->RunFrames(5);
  EXPECT_GT(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

TEST_F(AnimatorTest, SceneFilesNameControllersByPath) {
  Scene scene("S");
  SceneBuilder builder("s.json", scene);
  ASSERT_TRUE(builder.BuildAll(R"({"objects": [{"id": 1, "name": "Z", "components": [
      {"type": "Animator", "controller": "zombie.controller.json", "applyRootMotion": true}]}]})"))
      << builder.error();
  auto* a = builder.roots()[0]->GetComponent<Animator>();
  // The component built from the scene and the fixture's own share one controller object, so an
  // edit made through either is seen by both.
  EXPECT_EQ(a->runtimeAnimatorController, anim->runtimeAnimatorController) << "one controller per path";
  EXPECT_TRUE(a->applyRootMotion);
}

TEST(AnimatorControllerFiles, BadControllersAreRefusedNamingThePlace) {
  // Each row holds a document and a piece of the message expected for it, which may stand anywhere
  // after the file name.
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"layers": []})", "layers: expected a list of at least one layer"},
      {R"({"parameters": [{"name": "A", "type": "vector"}], "layers": [{"states": [{"name": "S"}]}]})", "parameters[0].type: expected float"},
      {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "T", "exitTime": 1}]}]}]})", "no state \"T\""},
      {R"({"layers": [{"states": [{"name": "S", "transitions": [{"to": "S"}]}]}]})", "a transition needs conditions or an exit time"},
      {R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"states": [{"name": "S", "transitions": [{"to": "S", "conditions": [{"parameter": "F", "mode": "If"}]}]}]}]})",
       "If does not apply to the parameter's kind"},
      {R"({"layers": [{"states": [{"name": "S", "behaviours": [{"type": "Nonexistent"}]}]}]})", "unknown state behaviour type \"Nonexistent\""},
      {R"({"layers": [{"states": [{"name": "S", "behaviours": [{"type": "WindowHook", "middle": 1}]}]}]})", "unknown field \"middle\" of WindowHook"},
      {R"({"layers": [{"states": [{"name": "S", "clip": "anim/missing.json"}]}]})", "cannot open anim/missing.json"},
      {R"({"layers": [{"states": [{"name": "S", "speed": "fast"}]}]})", "states[0] \"S\".speed: expected a number"},
      {R"({"layers": [{"states": [{"name": "S"}, {"name": "S"}]}]})", "state \"S\" is listed twice"},
  };
  // Clip paths inside a document are looked up under the content root, so the row with a missing
  // clip depends on the fixtures folder not having that file.
  ContentPaths::SetRoot(std::string(SHOOTER_TEST_DIR) + "/fixtures");
  Runtime rt;
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(nlohmann::json::parse(c.json), "test.json", error), nullptr) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The prefix is the name passed to Parse, which lets a message be traced to its document even
    // though this one was never a file.
    EXPECT_EQ(error.rfind("test.json: ", 0), 0u) << error;
  }
  ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
}

}  // namespace
