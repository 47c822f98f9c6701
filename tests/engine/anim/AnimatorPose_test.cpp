/*
 * Checks the poses an Animator writes to its object and the children below it: layer weights and
 * masks, cross-fades, and finding targets again when children or clips change. Each test fills the
 * fixture's controller with constant clips, calls Start, then ticks and compares local angles,
 * positions or scale with blends worked out by hand. Start comes after the layers and states are
 * added, because it finishes the controller before handing it to the animator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Runtime.h"

using namespace engine;
using P = AnimationCurveBinding::Property;

namespace {

struct Key {
  std::string path;
  P property;
  float value;
};

// A clip holding each channel at one value, so a pose reads as plain arithmetic.
std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::vector<Key>& keys) {
  auto clip = AnimationClip::Create(name, 1.0f, true);
  for (const Key& k : keys) {
    AnimationCurveBinding b;
    b.path = k.path;
    b.property = k.property;
    // Constant over the whole looping second, so the moment at which a frame samples the clip does
    // not change the result.
    b.curve = AnimationCurve::Constant(0.0f, 1.0f, k.value);
    clip->curves.push_back(b);
  }
  return clip;
}

// A figure with an arm and a leg; the controller is built by each test before the first frame.
struct AnimatorPose : ::testing::Test {
  Runtime rt{Runtime::Options{0.1f, 1}};
  // Members initialise in the order they are declared: the runtime precedes the objects, and
  // figure precedes arm and leg because Child reads it.
  GameObject* figure = GameObject::Create("Figure");
  Transform* arm = Child("Arm");
  Transform* leg = Child("Leg");
  std::shared_ptr<AnimatorController> c = std::make_shared<AnimatorController>();
  Animator* anim = nullptr;

  Transform* Child(const std::string& name) {
    GameObject* g = GameObject::Create(name);
    g->transform()->SetParent(figure->transform(), false);
    return g->transform();
  }
  void Start() {
    c->Finish();
    anim = figure->AddComponent<Animator>();
    anim->runtimeAnimatorController = c;
  }
};

TEST_F(AnimatorPose, LayersBlendPerChannelAndAMaskKeepsTheOthersOut) {
  c->AddLayer("Base Layer");
  c->AddState(0, "Walk").clip =
      Clip("Walk", {{"Arm", P::LocalEulerX, 40}, {"Leg", P::LocalPositionY, 2}, {"", P::LocalScaleX, 3}});
  const int upper = c->AddLayer("Upper");
  c->layers[static_cast<size_t>(upper)].defaultWeight = 0.5f;
  c->layers[static_cast<size_t>(upper)].mask = {"Arm"};
  c->AddState(upper, "Wave").clip = Clip("Wave", {{"Arm", P::LocalEulerX, 80}, {"Leg", P::LocalPositionY, 10}});
  leg->SetLocalPosition({5, 0, 7});
  Start();
  // Repeated frames catch a blend that starts from the last pose instead of the base layer: the
  // arm would go from 60 to 70 on the second one.
  for (int frame = 0; frame < 3; ++frame) {
    rt.Tick();
    EXPECT_NEAR(arm->localEulerAngles().x, 60.0f, 1e-3f) << "half way from the base layer to the upper one";
    // Without the mask the leg would stand at 2 + 0.5 * (10 - 2) = 6.
    EXPECT_NEAR(leg->localPosition().y, 2.0f, 1e-5f) << "the mask keeps the upper layer off the leg";
    EXPECT_EQ(leg->localPosition().x, 5.0f) << "channels no curve names keep their values";
    EXPECT_EQ(leg->localPosition().z, 7.0f);
    EXPECT_NEAR(figure->transform()->localScale().x, 3.0f, 1e-5f) << "the empty path is the object itself";
  }
}

TEST_F(AnimatorPose, ACrossFadeWeighsBothStatesChannelByChannel) {
  c->AddLayer("Base Layer");
  c->AddState(0, "Low").clip = Clip("Low", {{"Arm", P::LocalEulerX, 0}});
  c->AddState(0, "High").clip = Clip("High", {{"Arm", P::LocalEulerX, 50}, {"Leg", P::LocalPositionY, 4}});
  Start();
  rt.Tick();
  anim->CrossFadeInFixedTime("High", 1.0f);
  rt.Tick();  // 0.1 s into a 1 s blend
  // A tenth of the way from 0 to 50 is 5.
  EXPECT_NEAR(arm->localEulerAngles().x, 5.0f, 1e-3f);
  EXPECT_NEAR(leg->localPosition().y, 4.0f, 1e-5f) << "a channel only one state moves takes that state's value";
  anim->CrossFade("Low", 0.5f);  // half of High's 1 s; the fade into High ends at once
  rt.Tick();
  rt.Tick();
  // Two steps are 0.4 of the fade back to Low at 0, which leaves High's 50 a share of 0.6, or 30
  // degrees.
  EXPECT_NEAR(arm->localEulerAngles().x, 50.0f * 0.6f, 1e-3f) << "0.2 s into 0.5 s";
}

TEST_F(AnimatorPose, TransformsThatComeOrGoLaterAreFoundAgain) {
  c->AddLayer("Base Layer");
  c->AddState(0, "Idle").clip = Clip("Idle", {{"Arm", P::LocalEulerX, 30}, {"Arm/Hand", P::LocalEulerZ, 20}});
  Start();
  rt.Tick();
  EXPECT_NEAR(arm->localEulerAngles().x, 30.0f, 1e-3f) << "a missing hand does not stop the arm";
  GameObject* hand = GameObject::Create("Hand");
  hand->transform()->SetParent(arm, false);
  rt.Tick();
  EXPECT_NEAR(hand->transform()->localEulerAngles().z, 20.0f, 1e-3f);
  // Takes effect before the next line, so the new hand has the same name and path as one already
  // gone; a transform remembered from the last step would be a dangling pointer.
  ObjectOps::DestroyImmediate(hand);
  GameObject* again = GameObject::Create("Hand");
  again->transform()->SetParent(arm, false);
  rt.Tick();
  EXPECT_NEAR(again->transform()->localEulerAngles().z, 20.0f, 1e-3f);
}

TEST_F(AnimatorPose, AClipSwappedOnTheSharedControllerIsBoundAgain) {
  c->AddLayer("Base Layer");
  c->AddState(0, "Idle").clip = Clip("Idle", {{"Arm", P::LocalEulerX, 30}});
  Start();
  rt.Tick();
  // The animator is not told of the swap. Kick lists the leg first, so bindings kept from Idle
  // would send values to the wrong channels.
  c->layers[0].states[0].clip = Clip("Kick", {{"Leg", P::LocalEulerX, 45}, {"Arm", P::LocalEulerX, 10}});
  rt.Tick();
  EXPECT_NEAR(leg->localEulerAngles().x, 45.0f, 1e-3f);
  EXPECT_NEAR(arm->localEulerAngles().x, 10.0f, 1e-3f);
}

}  // namespace
