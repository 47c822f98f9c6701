/*
 * Drives the clip-list Animation component through Play, CrossFade and the queued variants,
 * stepping a Runtime by hand and reading state weights, times and recorded event calls between
 * steps. The fixture's tests share one object with three clips built in code, at 0.1 s a frame;
 * the last test loads a curve clip from the fixtures folder and watches the object move. Frame
 * counts carry the meaning, so changing a frame length or clip length means working the numbers
 * out again.
 */
#include <gtest/gtest.h>

#include "AnimTestTypes.h"
#include "engine/anim/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"

using namespace engine;

namespace {

struct LegacyTest : ::testing::Test {
  Runtime rt{Runtime::Options{0.1f, 1}};
  Animation* anim = nullptr;
  void SetUp() override {
    auto* go = GameObject::Create("Weapon");
    go->AddComponent<AnimProbe>();
    anim = go->AddComponent<Animation>();
    auto reload = AnimationClip::Create("Reload", 1.0f, false);
    reload->AddEvent({0.5f, "OnAttack", "", 0, 0});
    anim->AddClip(reload, "Reload");
    anim->AddClip(AnimationClip::Create("Idle", 2.0f, true), "Idle");
    anim->AddClip(AnimationClip::Create("Fire", 0.3f, false), "Fire");
    // The log is reached through a static call and outlives the fixture's object; clearing it
    // keeps another test's entries out of the exact comparison.
    AnimProbe::Log().clear();
  }
};

TEST_F(LegacyTest, PlayRunsAClipForItsLengthAndFiresItsEvents) {
  EXPECT_EQ(anim->GetClipCount(), 3);
  EXPECT_FLOAT_EQ(anim->GetClip("Reload")->length, 1.0f);
  EXPECT_TRUE(anim->Play("Reload"));
  EXPECT_TRUE(anim->IsPlaying("Reload"));
  // Nine steps of 0.1 s pass the event at 0.5 s but stay short of the 1 s end; two more cross it.
  rt.RunFrames(9);
  EXPECT_TRUE(anim->IsPlaying("Reload"));
  EXPECT_EQ(AnimProbe::Log(), std::vector<std::string>{"OnAttack"});
  rt.RunFrames(2);
  EXPECT_FALSE(anim->isPlaying()) << "a clip that does not loop stops at its end";
  Log::Clear();
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_TRUE(Log::Contains("animation \"Nope\" is not in its list of clips"));
}

TEST_F(LegacyTest, CrossFadeBlendsWeightsAndStopsTheOthers) {
  anim->Play("Idle");
  rt.Tick();
  anim->CrossFade("Reload", 0.2f);
  AnimationState* idle = anim->GetState("Idle");
  AnimationState* reload = (*anim)["Reload"];
  // 0.1 s into a 0.2 s fade gives each state half the weight; the second step completes the fade,
  // which stops Idle.
  rt.Tick();
  EXPECT_NEAR(idle->weight, 0.5f, 1e-5f);
  EXPECT_NEAR(reload->weight, 0.5f, 1e-5f);
  rt.Tick();
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(reload->weight, 1.0f);
  anim->CrossFade("Fire", 0.0f);  // at once, replacing what plays
  EXPECT_FALSE(anim->IsPlaying("Reload"));
  EXPECT_TRUE(anim->IsPlaying("Fire"));
}

TEST_F(LegacyTest, AQueuedCopyPlaysAgainWhileTheClipStillPlays) {
  anim->GetState("Fire")->speed = 2.0f;
  anim->Play("Fire");
  rt.Tick();
  AnimationState* copy = anim->CrossFadeQueued("Fire", 0.05f, QueueMode::PlayNow);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Fire - Queued Clone");
  EXPECT_FLOAT_EQ(copy->speed, 2.0f) << "it copies the state's speed";
  EXPECT_EQ(copy->time, 0.0f);
  rt.Tick();
  EXPECT_TRUE(anim->IsPlaying("Fire"));
  // At double speed a step covers 0.2 s, so the 0.3 s clip ends within these two. The copy's state
  // is then removed, so its pointer is not read again.
  rt.RunFrames(2);
  EXPECT_FALSE(anim->IsPlaying("Fire")) << "0.3 s at double speed";
  EXPECT_EQ(anim->GetState("Fire - Queued Clone"), nullptr) << "finished copies go";
  anim->Play("Idle");
  AnimationState* later = anim->PlayQueued("Reload");
  EXPECT_FALSE(later->enabled) << "waits for the others to end";
  // Idle loops and would not end by itself, so the queued Reload needs this stop to get its turn.
  anim->Stop("Idle");
  rt.Tick();
  EXPECT_TRUE(anim->IsPlaying("Reload"));
}

TEST(LegacyAnimation, CurvesFromAClipFileMoveTheObject) {
  ContentPaths::SetRoot(std::string(SHOOTER_TEST_DIR) + "/fixtures");
  Runtime rt(Runtime::Options{0.25f, 1});
  auto* door = GameObject::Create("Door");
  auto* anim = door->AddComponent<Animation>();
  auto open = AssetCache<AnimationClip>::Get("anim/door_open.json");
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->name, "door_open");
  anim->AddClip(open, "Door_Open");
  anim->Play("Door_Open");
  rt.Tick();  // the first step starts the clip at 0
  rt.RunFrames(2);
  EXPECT_NEAR(door->transform()->localPosition().x, 0.5f, 1e-5f);
  rt.RunFrames(4);
  EXPECT_NEAR(door->transform()->localPosition().x, 1.5f, 1e-5f);
  rt.RunFrames(4);
  EXPECT_NEAR(door->transform()->localPosition().x, 2.0f, 1e-5f) << "a finished clip leaves its last pose";
  EXPECT_FALSE(anim->isPlaying());
  // The content root is set through a static call, so it is put back for tests that run later.
  ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
}

}  // namespace
