/*
 * Checks particle systems, lines, trails, screen and quality settings, and terrains through their
 * public calls. Each test constructs a Runtime before it creates objects or changes settings, and
 * simulated time moves by ticking that Runtime, 1/60 s a frame. Particles and trails therefore
 * need frames between a change and most of its checks, while line, settings and terrain calls are
 * checked at once. Refused setter calls are recognised by their log line, so the log is cleared
 * just before them.
 */
#include <gtest/gtest.h>

#include "TempContent.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"
#include "engine/render/Terrain.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

using namespace engine;

namespace {

// No Play call is needed: the system reports playing before its first tick, which then emits with
// the settings written here. With the rate at zero, the burst of 5 at time 0 is the one automatic
// source of particles, so the tests can expect exact counts.
ParticleSystem* MakeBurst(float duration, float lifetime, bool loop) {
  auto* ps = GameObject::Create("Flash")->AddComponent<ParticleSystem>();
  ps->main.duration = duration;
  ps->main.startLifetime = lifetime;
  ps->main.loop = loop;
  ps->emission.rateOverTime = 0;
  ps->emission.bursts = {{0.0f, 5}};
  return ps;
}

TEST(Particles, OneShotPlaysForItsDurationThenUntilItsLastParticleDies) {
  Runtime rt;
  ParticleSystem* ps = MakeBurst(0.5f, 1.0f, false);
  EXPECT_TRUE(ps->isPlaying()) << "play on awake";
  rt.Tick();
  EXPECT_EQ(ps->particleCount(), 5);
  // One tick plus 0.5 s puts the clock near 0.52 s. That is past the 0.5 s duration, but the burst
  // lives to about 1.0 s, so emission has ended while the system still counts as playing. The
  // further 0.55 s passes 1.0 s and empties it.
  rt.RunSeconds(0.5f);
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  rt.RunSeconds(0.55f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  rt.Tick();
  EXPECT_EQ(ps->particleCount(), 5) << "a stopped system plays again from the start";
}

TEST(Particles, StopKeepsLiveParticlesUnlessAskedToClearAndEmitWorksWhenStopped) {
  Runtime rt;
  ParticleSystem* ps = MakeBurst(1, 2, true);
  rt.Tick();
  // An explicit Stop ends isPlaying at once even with live particles, unlike a one-shot that runs
  // out, which goes on playing until they die. IsAlive still reports the 5 that are left.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_TRUE(ps->IsAlive());
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
  // Emit adds its particles immediately, with no tick in between and after the system was stopped.
  ps->Emit(3);
  EXPECT_EQ(ps->particleCount(), 3);
  rt.Tick();
  EXPECT_EQ(ps->particleCount(), 3) << "emitted particles age but no new ones come";
}

TEST(Particles, RateEmissionFollowsScaledTimeAndChildrenFollowPlay) {
  Runtime rt;
  auto* ps = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
  ps->main.playOnAwake = false;
  ps->emission.rateOverTime = 60;
  auto* child = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
  child->main.playOnAwake = false;
  // The parent link has to exist before Play, because Play reaches the child system through the
  // transform hierarchy.
  child->transform()->SetParent(ps->transform());
  ps->Play();
  EXPECT_TRUE(child->isPlaying());
  // 30 frames of 1/60 s make 0.5 s, and 60 particles a second give 30. The tolerance of 1 absorbs
  // rounding at a frame boundary.
  rt.RunFrames(30);
  EXPECT_NEAR(ps->particleCount(), 30, 1);
  Time::SetTimeScale(0);
  rt.RunFrames(30);
  EXPECT_NEAR(ps->particleCount(), 30, 1) << "paused game, paused particles";
  ps->Stop(false);
  EXPECT_TRUE(child->isPlaying()) << "withChildren false leaves the child";
}

TEST(Lines, PositionsAreSetAndReadBackWithBadIndexesLogged) {
  Runtime rt;
  auto* line = GameObject::Create("Arc")->AddComponent<LineRenderer>();
  line->SetPositionCount(3);
  line->SetPosition(2, {1, 2, 3});
  EXPECT_EQ(line->positionCount(), 3);
  EXPECT_EQ(line->GetPosition(2), Vector3(1, 2, 3));
  Log::Clear();
  line->SetPosition(5, {});
  EXPECT_TRUE(Log::Contains("LineRenderer.SetPosition: index 5 is out of range (3 positions)"));
  line->SetPositionCount(0);
  EXPECT_EQ(line->positionCount(), 0);
  // With world space off, stored positions are relative to the transform: (1, 0, 0) plus the
  // object's (0, 5, 0) gives (1, 5, 0).
  line->useWorldSpace = false;
  line->positions = {{1, 0, 0}};
  line->transform()->SetPosition({0, 5, 0});
  EXPECT_EQ(line->WorldPosition(0), Vector3(1, 5, 0));
}

TEST(Trails, PointsFollowTheObjectAndExpire) {
  Runtime rt;
  auto* trail = GameObject::Create("Bullet")->AddComponent<TrailRenderer>();
  trail->time = 0.1f;
  trail->minVertexDistance = 0.5f;
  // Four ticks at x = 0, 1, 2 and 3 put the points 1 apart, over the 0.5 minimum. The oldest is
  // then about 0.05 s old, under the 0.1 s lifetime, so all four remain.
  for (int i = 0; i < 4; ++i) {
    trail->transform()->SetPosition({static_cast<float>(i), 0, 0});
    rt.Tick();
  }
  EXPECT_EQ(trail->positionCount(), 4);
  trail->transform()->SetPosition({3.2f, 0, 0});
  rt.Tick();
  EXPECT_EQ(trail->positionCount(), 4) << "closer than minVertexDistance: no new point";
  trail->emitting = false;
  // 0.2 s is twice the lifetime of a point, so with emission off the trail runs empty.
  rt.RunSeconds(0.2f);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST(Settings, ScreenAndQualityChangesAreKeptAndClamped) {
  Runtime rt;
  Screen::SetResolution(993, 2150, true);
  EXPECT_EQ(Screen::width(), 993);
  EXPECT_EQ(Screen::height(), 2150);
  EXPECT_EQ(Screen::currentResolution().width, 993);
  Log::Clear();
  // A zero side makes the call refuse the size instead of clamping it, so the width stays at 993.
  Screen::SetResolution(0, 100, true);
  EXPECT_EQ(Screen::width(), 993);
  EXPECT_TRUE(Log::Contains("Screen.SetResolution: 0 x 100 is not a size"));
  Screen::SetTargetFrameRate(30);
  Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
  EXPECT_EQ(Screen::targetFrameRate(), 30);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
  // Out-of-range quality values are adjusted, not refused: a limit of 7 becomes 3, and 5 samples
  // become 4.
  QualitySettings::SetMasterTextureLimit(7);
  QualitySettings::SetAntiAliasing(5);
  QualitySettings::SetShadows(ShadowQuality::HardOnly);
  QualitySettings::SetVSyncCount(0);
  EXPECT_EQ(QualitySettings::masterTextureLimit(), 3);
  EXPECT_EQ(QualitySettings::antiAliasing(), 4);
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
  EXPECT_EQ(QualitySettings::vSyncCount(), 0);
  // Constructing a second Runtime is what resets the screen, even though the first one is still
  // alive.
  Runtime fresh;
  EXPECT_EQ(Screen::width(), 1280) << "each runtime starts from the defaults";
  EXPECT_EQ(QualitySettings::shadows(), ShadowQuality::HardOnly);
}

TEST(Terrains, DataFilesLoadTheirWeightsAndRefuseAWrongCount) {
  // Declared before the Runtime so that it is destroyed after it: the temporary root stays in
  // place for the Runtime's whole life.
  TempContent content;
  content.Write("terrains/field.json", R"({"size": [100, 10, 50], "alphamapWidth": 2, "alphamapHeight": 2,
      "weights": [1, 0.25, 0.5, 0]})");
  content.Write("terrains/bad.json", R"({"alphamapWidth": 2, "alphamapHeight": 1, "weights": [1, 0, 0]})");
  Runtime rt;
  std::shared_ptr<TerrainData> data = AssetCache<TerrainData>::Get("terrains/field.json");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->size, Vector3(100, 10, 50));
  // Weights run along x first. With a width of 2, cell (1, 0) is index 1, which holds 0.25, and
  // cell (0, 1) is index 2, which holds 0.5.
  EXPECT_FLOAT_EQ(data->GetAlphamap(1, 0, 0), 0.25f);
  EXPECT_FLOAT_EQ(data->GetAlphamap(0, 1, 0), 0.5f);
  std::string error;
  // Two cells by one need 2 weights and the file gives 3, so the load fails and the reason comes
  // back in error.
  EXPECT_EQ(AssetCache<TerrainData>::Find("terrains/bad.json", error), nullptr);
  EXPECT_NE(error.find("weights: expected 2 numbers"), std::string::npos) << error;
}

TEST(Terrains, DominantLayerIsTheHeaviestWeightOfTheCellUnderThePoint) {
  Runtime rt;
  auto data = std::make_shared<TerrainData>();
  data->size = {100, 10, 50};
  data->terrainLayers.resize(2);
  data->SetAlphamapResolution(2, 2);
  data->SetAlphamap(1, 0, 0, 0.4f);
  data->SetAlphamap(1, 0, 1, 0.6f);
  data->SetAlphamap(0, 1, 0, 0.5f);
  data->SetAlphamap(0, 1, 1, 0.5f);
  auto* terrain = GameObject::Create("Terrain")->AddComponent<Terrain>();
  // The 100 by 50 terrain has 2 by 2 cells of 50 by 25, counted from its own corner at x = -50.
  // World x 10 is local 60, column 1, and world x -40 is local 10, column 0. A z of 10 falls in
  // row 0 and a z of 40 in row 1.
  terrain->transform()->SetPosition({-50, 0, 0});
  terrain->terrainData = data;
  EXPECT_EQ(Terrain::activeTerrain(), terrain);
  EXPECT_EQ(terrain->DominantLayerAt({-40, 0, 10}), 0);
  EXPECT_EQ(terrain->DominantLayerAt({10, 0, 10}), 1) << "cell (1, 0): 0.4 against 0.6";
  EXPECT_EQ(terrain->DominantLayerAt({-40, 0, 40}), 0) << "a tie goes to the first layer";
  // Indexes into a block count from the block's own origin, so (0, 0, 1) here is layer 1 of
  // terrain cell (1, 0), which was set to 0.6.
  TerrainData::Block b = data->GetAlphamaps(1, 0, 1, 1);
  EXPECT_FLOAT_EQ(b.value(0, 0, 1), 0.6f);
}

}  // namespace
