#include <gtest/gtest.h>

#include <string>

#include "ViewFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/RecoilSpring.h"
#include "game/fps/WeaponMelee.h"

namespace fpstest {
namespace {

using Korvane::AnimationType;

struct RecoilTest : ViewTest {
  Korvane::RecoilSpring* recoil = nullptr;
  engine::Transform* w = nullptr;

  void SetUp() override {
    ViewTest::SetUp();
    motion->DebugTransform = true;  // keep sway and bob out; the flag only gates the rotation return below
    recoil = &shooter->recoilProperties;
    w = weapon->transform();
    rt.Tick();
  }
};

// A procedural kick moves the weapon back by the position factor and tilts it up by the rotation
// factor at once, then springs the position back to rest over `speed` seconds.
TEST_F(RecoilTest, ProceduralKickSpringsBackOverItsDuration) {
  recoil->RecoilType = AnimationType::Procedural;
  recoil->recoilPositionFactor = 0.1f;
  recoil->recoilRotationFactor = 4.0f;
  recoil->speed = 1.0f;
  recoil->Initialize(w, shooter, motion);
  EXPECT_EQ(recoil->defPos, kHold);

  recoil->Recoil();
  EXPECT_NEAR(w->localPosition().z, kHold.z - 0.1f, 1e-6f);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, w->localEulerAngles().x), -4.0f, 1e-3f);

  rt.RunFrames(30);  // half the return
  EXPECT_NEAR(w->localPosition().z, kHold.z - 0.05f, 0.1f / 60.0f + 1e-5f);
  rt.RunFrames(40);  // past the end: the routine stopped one frame short of rest
  const float z = w->localPosition().z;
  EXPECT_NEAR(z, kHold.z, 0.1f / 60.0f + 1e-5f);
  rt.RunFrames(5);
  EXPECT_EQ(w->localPosition().z, z);
}

// The clip kind plays the fire clip at its speed and leaves the pose to the clip.
TEST_F(RecoilTest, AnimationKickPlaysTheFireClip) {
  auto* anim = weapon->AddComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->AddClip(engine::AnimationClip::Create("Fire", 0.3f, false), "Fire");
  recoil->RecoilAnimation = anim;
  recoil->AnimationSpeed = 2.0f;
  recoil->Initialize(w, shooter, motion);
  rt.Tick();
  recoil->Recoil();
  EXPECT_TRUE(anim->IsPlaying("Fire"));
  EXPECT_FLOAT_EQ(anim->GetState("Fire")->speed, 2.0f);
  EXPECT_EQ(w->localPosition(), kHold);
}

enum class Toward { Rest, Sight, Nowhere };

struct ReturnCase {
  const char* name;
  bool aimed;
  AnimationType recoilType;
  bool reloading;
  bool debugTransform;
  Toward toward;
};

class RotationReturn : public RecoilTest, public ::testing::WithParamInterface<ReturnCase> {};

// Each step the firearm turns back toward its rest angles, or while aimed with the procedural
// kick toward the sight angles; a reload or the pose-editing switch leaves it alone.
TEST_P(RotationReturn, TurnsTowardTheRightPose) {
  const ReturnCase& c = GetParam();
  shooter->ironSightProperties.tweenRotation = {0.0f, 0.0f, 10.0f};
  recoil->RecoilType = c.recoilType;
  recoil->Initialize(w, shooter, motion);
  recoil->defRot = {0.0f, 0.0f, 0.0f};
  shooter->ironSightProperties.canTween = !c.aimed;
  motion->_weaponReload.currentlyReloading = c.reloading;
  motion->DebugTransform = c.debugTransform;
  w->SetLocalRotation(engine::Quaternion::Euler(0.0f, 30.0f, 0.0f));
  const engine::Quaternion start = w->localRotation();
  for (int i = 0; i < 40; ++i) {
    rt.Tick();
    recoil->returnToRot_Shooter();
  }
  switch (c.toward) {
    case Toward::Rest: EXPECT_LT(AngleBetween(w->localRotation(), engine::Quaternion::identity()), 0.1f); break;
    case Toward::Sight:
      EXPECT_LT(AngleBetween(w->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 10.0f)), 0.1f);
      break;
    case Toward::Nowhere: EXPECT_EQ(w->localRotation(), start); break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    View, RotationReturn,
    ::testing::Values(ReturnCase{"Hip", false, AnimationType::Procedural, false, false, Toward::Rest},
                      ReturnCase{"HipClipKick", false, AnimationType::Animation, false, false, Toward::Rest},
                      ReturnCase{"AimedProcedural", true, AnimationType::Procedural, false, false, Toward::Sight},
                      ReturnCase{"AimedClipKick", true, AnimationType::Animation, false, false, Toward::Nowhere},
                      ReturnCase{"Reloading", false, AnimationType::Procedural, true, false, Toward::Nowhere},
                      ReturnCase{"DebugTransform", false, AnimationType::Procedural, false, true, Toward::Nowhere}),
    [](const auto& info) { return std::string(info.param.name); });

// A melee weapon turns back to its rest angles each frame on its own, unless its pose is being
// edited.
TEST_F(ViewTest, MeleeTurnsBackToRestEachFrame) {
  // A melee weapon moves only in the hands of a player.
  engine::GameObject::Create("Player")->AddComponent<Korvane::KorvaneFPSController>();
  for (bool debug : {false, true}) {
    engine::GameObject* knife = engine::GameObject::Create(debug ? "KnifeEdited" : "Knife");
    knife->transform()->SetLocalEulerAngles({20.0f, 0.0f, 0.0f});
    auto* melee = knife->AddComponent<Korvane::WeaponMelee>();
    knife->AddComponent<Korvane::WeaponProceduralKorvane>()->DebugTransform = debug;
    melee->recoilProperties.defRot = {0.0f, 0.0f, 5.0f};
    const engine::Quaternion start = knife->transform()->localRotation();
    rt.RunFrames(40);
    if (debug)
      EXPECT_EQ(knife->transform()->localRotation(), start);
    else
      EXPECT_LT(AngleBetween(knife->transform()->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, 5.0f)), 0.1f);
  }
}

}  // namespace
}  // namespace fpstest
