#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ZombieHead.h"

namespace {

using engine::AnimatorControllerParameterType;

constexpr const char* kPrefab = "prefabs/enemies/Zombie.json";
constexpr const char* kHead = "Hips/Chest/Head";

// The shipped zombie standing on a floor, woken up; its AI can be held still so a test drives
// the animator alone.
class ZombiePrefab : public ::testing::Test {
 protected:
  ZombiePrefab() {
    engine::Log::Clear();
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {20, 1, 20};
    engine::GameObject* prefab = engine::AssetDatabase::Prefab(kPrefab);
    if (!prefab) return;
    zombie = engine::ObjectOps::Instantiate(prefab, {0, 0, 0}, engine::Quaternion::identity());
    animator = zombie->GetComponent<engine::Animator>();
    ai = zombie->GetComponent<Dravik::DravikZombieStateManager>();
  }

  // The AI off: the animator plays only what the test sets.
  void HoldAIStill() {
    if (ai) ai->SetEnabled(false);
    if (auto* agent = zombie->GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
  }

  std::string State(int layer = 0) const { return animator->GetCurrentAnimatorStateInfo(layer).name; }

  engine::Runtime rt;
  engine::GameObject* zombie = nullptr;
  engine::Animator* animator = nullptr;
  Dravik::DravikZombieStateManager* ai = nullptr;
};

// What the player's weapons and the level need of the figure: the tag and component they hit,
// a head collider of its own above the body capsule (on for shots a moment after the zombie
// starts), and an animator that runs its controller.
TEST_F(ZombiePrefab, IsAShootableFigureWithAHeadOfItsOwn) {
  ASSERT_TRUE(zombie);
  rt.RunSeconds(2.5f);
  EXPECT_EQ(zombie->tag, "DravikZombie");
  EXPECT_EQ(zombie->layer, engine::LayerMask::NameToLayer("DravikZombie"));
  ASSERT_TRUE(ai);
  ASSERT_TRUE(animator);
  ASSERT_TRUE(animator->runtimeAnimatorController);
  EXPECT_TRUE(zombie->GetComponent<engine::NavMeshAgent>());
  auto* body = zombie->GetComponent<engine::CapsuleCollider>();
  ASSERT_TRUE(body);
  EXPECT_TRUE(body->enabled());

  engine::Transform* headBone = zombie->transform()->Find(kHead);
  ASSERT_TRUE(headBone);
  EXPECT_EQ(headBone->gameObject()->tag, "DravikZombie");
  EXPECT_EQ(headBone->gameObject()->layer, zombie->layer);
  auto* headCollider = headBone->GetComponent<engine::SphereCollider>();
  ASSERT_TRUE(headCollider);
  EXPECT_TRUE(headCollider->enabled());
  EXPECT_FALSE(headCollider->isTrigger);
  auto* head = headBone->GetComponent<ZombieHead>();
  ASSERT_TRUE(head);
  ASSERT_TRUE(head->Head) << "a head shot knocks the head off";
  EXPECT_EQ(head->Head->name, "Head Mesh");

  // A shot at the head meets the head collider, not the body capsule below it, and reports the
  // object that carries the head-shot component.
  const engine::Bounds headBounds = headCollider->bounds();
  const engine::Bounds bodyBounds = body->bounds();
  EXPECT_GT(headBounds.min().y, bodyBounds.max().y - 0.02f);
  EXPECT_GT(headBounds.center.y, 1.55f);
  EXPECT_LT(headBounds.max().y, 2.0f);
  const engine::Vector3 from = headBounds.center + zombie->transform()->forward() * 3.0f;
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::Raycast(from, headBounds.center - from, hit, 5.0f, engine::LayerMask::GetMask("DravikZombie")));
  EXPECT_EQ(hit.transform, headBone);
  for (const engine::LogLine& line : engine::Log::Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Every animator parameter the zombie AI and its state hooks set exists in the controller with
// the kind they set (a missing one is only a warning at run time: the zombie would silently not
// attack, turn or die).
TEST_F(ZombiePrefab, ControllerHoldsEveryParameterTheAIDrives) {
  ASSERT_TRUE(animator && animator->runtimeAnimatorController);
  const engine::AnimatorController& c = *animator->runtimeAnimatorController;
  struct Param {
    const char* name;
    AnimatorControllerParameterType type;
  };
  const Param params[] = {
      {"Vertical", AnimatorControllerParameterType::Float},      {"idleAnimation", AnimatorControllerParameterType::Float},
      {"LocomotionMirror", AnimatorControllerParameterType::Bool}, {"DeathMirror", AnimatorControllerParameterType::Bool},
      {"AttackMirror", AnimatorControllerParameterType::Bool},   {"isAttacking", AnimatorControllerParameterType::Bool},
      {"DisableMotion", AnimatorControllerParameterType::Bool},  {"ZombieIsTurning", AnimatorControllerParameterType::Bool},
      {"Eating", AnimatorControllerParameterType::Bool},         {"ZombieTurn", AnimatorControllerParameterType::Int},
      {"HitID", AnimatorControllerParameterType::Int},           {"DeathID", AnimatorControllerParameterType::Int},
      {"Attack", AnimatorControllerParameterType::Trigger},      {"HitReaction", AnimatorControllerParameterType::Trigger},
      {"Death", AnimatorControllerParameterType::Trigger},
  };
  for (const Param& p : params) {
    const int i = c.ParameterIndex(p.name);
    ASSERT_GE(i, 0) << p.name;
    EXPECT_EQ(c.parameters[static_cast<size_t>(i)].type, p.type) << p.name;
  }
}

// A curve whose path names no bone of the figure moves nothing, silently: every curve of every
// clip the controller plays must find its transform.
TEST_F(ZombiePrefab, EveryClipMovesBonesOfTheFigure) {
  ASSERT_TRUE(animator && animator->runtimeAnimatorController);
  int clips = 0;
  auto check = [&](const std::shared_ptr<engine::AnimationClip>& clip, const std::string& state) {
    ASSERT_TRUE(clip) << state;
    ++clips;
    EXPECT_FALSE(clip->curves.empty()) << state;
    for (const auto& curve : clip->curves)
      EXPECT_TRUE(zombie->transform()->Find(curve.path)) << state << ": " << curve.path;
  };
  for (const engine::AnimatorLayer& layer : animator->runtimeAnimatorController->layers)
    for (const engine::AnimatorState& s : layer.states) {
      if (s.clip) check(s.clip, s.name);
      if (s.blendTree)
        for (const engine::BlendChild& child : s.blendTree->children) check(child.clip, s.name);
    }
  EXPECT_GE(clips, 15);
}

// Root motion sets the agent's speed: a patrolling zombie (blend 1) shambles at a walk, a
// chasing one (blend 2) runs, slower than the player runs so the player can get away.
TEST_F(ZombiePrefab, WalksAndRunsAtSpeedsThePlayerCanOutrun) {
  ASSERT_TRUE(zombie);
  HoldAIStill();
  rt.RunFrames(1);
  struct Case {
    float blend, low, high;
  };
  for (const Case& c : {Case{0.0f, 0.0f, 0.05f}, Case{1.0f, 0.8f, 1.2f}, Case{2.0f, 2.5f, 3.5f}}) {
    animator->SetFloat("Vertical", c.blend);
    rt.RunFrames(3);
    const float speed = animator->velocity().magnitude();
    EXPECT_GE(speed, c.low) << "blend " << c.blend;
    EXPECT_LE(speed, c.high) << "blend " << c.blend;
    EXPECT_NEAR(animator->velocity().normalized().z, c.blend > 0 ? 1.0f : 0.0f, 0.05f) << "forward";
  }
}

// The parameters the AI sets lead to the states that show them, and the state hooks answer.
TEST_F(ZombiePrefab, ParametersPlayTheirAnimations) {
  ASSERT_TRUE(zombie);
  HoldAIStill();
  rt.RunFrames(2);
  EXPECT_EQ(State(), "Locomotion");

  // idleAnimation 1: the second layer rolls the head of a zombie standing still, only then.
  EXPECT_EQ(State(1), "Still");
  animator->SetFloat("idleAnimation", 1.0f);
  rt.RunSeconds(1.0f);
  EXPECT_EQ(State(1), "Loll");
  animator->SetFloat("Vertical", 1.0f);
  rt.RunSeconds(0.5f);
  EXPECT_EQ(State(1), "Still");
  animator->SetFloat("Vertical", 0.0f);
  animator->SetFloat("idleAnimation", 0.0f);

  animator->SetBool("AttackMirror", true);
  animator->SetTrigger("Attack");
  rt.RunFrames(10);
  EXPECT_EQ(State(), "Attack Mirror");
  EXPECT_TRUE(animator->GetBool("isAttacking")) << "ZombieAttack marks the swing";
  rt.RunSeconds(1.6f);
  EXPECT_EQ(State(), "Locomotion");
  EXPECT_FALSE(animator->GetBool("isAttacking"));

  for (int hit : {1, 2, 3}) {
    animator->SetInteger("HitID", hit);
    animator->SetTrigger("HitReaction");
    rt.RunFrames(8);
    EXPECT_EQ(State(), "Hit " + std::to_string(hit));
    EXPECT_TRUE(animator->GetBool("DisableMotion")) << "ToggleZombieMotion holds the zombie during hit " << hit;
    rt.RunSeconds(1.2f);
    EXPECT_FALSE(animator->GetBool("DisableMotion"));
  }

  animator->SetInteger("ZombieTurn", -1);
  rt.RunFrames(15);  // past the blend into it
  EXPECT_EQ(State(), "Turn Left");
  EXPECT_TRUE(animator->GetBool("ZombieIsTurning"));
  EXPECT_EQ(animator->GetInteger("ZombieTurn"), 0) << "ZombieTurnOnSpot takes the request";
  EXPECT_LT(animator->angularVelocity().y, 0.0f);
  rt.RunSeconds(1.5f);
  EXPECT_FALSE(animator->GetBool("ZombieIsTurning"));

  animator->SetBool("Eating", true);
  rt.RunSeconds(1.0f);
  EXPECT_EQ(State(), "Eat");
  animator->SetBool("Eating", false);
  rt.RunSeconds(1.0f);
  EXPECT_EQ(State(), "Locomotion");

  animator->SetBool("LocomotionMirror", true);
  rt.RunFrames(3);
  EXPECT_EQ(State(), "Locomotion Mirror");

  animator->SetBool("DeathMirror", true);
  animator->SetTrigger("Death");
  animator->SetInteger("DeathID", 2);
  rt.RunFrames(10);
  EXPECT_EQ(State(), "Death 2 Mirror");
  animator->SetInteger("HitID", 1);
  animator->SetTrigger("HitReaction");
  rt.RunSeconds(3.0f);
  EXPECT_EQ(State(), "Death 2 Mirror") << "a dead zombie takes no hit reaction";
  const engine::Transform* hips = zombie->transform()->Find("Hips");
  EXPECT_LT(hips->position().y, 0.35f) << "lying on the ground";
}

// The ragdoll waits on the limbs: kinematic bodies with their colliders off (the head's comes on
// for head shots), the chest among them, held together so a ragdoll death drops one body.
TEST_F(ZombiePrefab, RagdollBodiesStartKinematicWithCollidersOff) {
  ASSERT_TRUE(zombie && ai);
  rt.RunFrames(2);
  const std::vector<std::string> limbs = {"Hips",          "Chest",         "Head",         "LeftUpperArm",
                                          "LeftLowerArm",  "RightUpperArm", "RightLowerArm", "LeftUpperLeg",
                                          "LeftLowerLeg",  "RightUpperLeg", "RightLowerLeg"};
  auto bodies = [&] {
    std::vector<engine::Rigidbody*> out;
    for (engine::Rigidbody* body : zombie->GetComponentsInChildren<engine::Rigidbody>(true))
      if (body->gameObject() != zombie) out.push_back(body);
    return out;
  };
  std::vector<std::string> names;
  for (engine::Rigidbody* body : bodies()) {
    names.push_back(body->gameObject()->name);
    EXPECT_TRUE(body->isKinematic) << body->gameObject()->name;
    auto* collider = body->GetComponent<engine::Collider>();
    ASSERT_TRUE(collider) << body->gameObject()->name;
    EXPECT_FALSE(collider->enabled()) << body->gameObject()->name;
    if (body->gameObject()->name != "Hips") {
      EXPECT_TRUE(body->GetComponent<engine::FixedJoint>()) << body->gameObject()->name;
    }
  }
  for (const std::string& limb : limbs)
    EXPECT_NE(std::find(names.begin(), names.end(), limb), names.end()) << limb;
  EXPECT_EQ(ai->AllChildRBodies.size(), limbs.size());
  EXPECT_TRUE(zombie->GetComponent<engine::CapsuleCollider>()->enabled());

  rt.RunSeconds(2.5f);
  for (engine::Rigidbody* body : bodies())
    EXPECT_EQ(body->GetComponent<engine::Collider>()->enabled(), body->gameObject()->name == "Head")
        << body->gameObject()->name;

  // A ragdoll death: the limbs fall to the floor together.
  ai->PerformRagdollDeath(500.0f, zombie->transform()->Find("Hips/Chest")->localPosition(), 10.0f);
  rt.RunSeconds(3.0f);
  const engine::Vector3 hips = zombie->transform()->Find("Hips")->position();
  const engine::Vector3 skull = zombie->transform()->Find(kHead)->position();
  EXPECT_LT(hips.y, 0.45f) << "down on the floor";
  EXPECT_LT(skull.y, 0.6f);
  EXPECT_GT(skull.y, -0.1f) << "not through the floor";
  EXPECT_NEAR(engine::Vector3::Distance(hips, skull), 0.68f, 0.1f) << "the head stays on the body";
}

}  // namespace
