/*
 * Runs the mission's small utility components in scenes built in code. Most tests create objects,
 * add the component under test, fill in its fields, then advance the runtime by fixed times or
 * single ticks and check the state left behind. Where a component acts as soon as it is enabled,
 * its object is kept inactive until the fields are set. Tween messages reach a probe by method
 * name, through the registration at the end. Saved preferences and the log are shared state that
 * the fixture resets before each test, so a log match comes from the current test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LevelBuilder.h"
#include "MissionFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"
#include "engine/scene/LoadingScreen.h"
#include "game/mission/Door.h"
#include "game/mission/DoorManager.h"
#include "game/mission/GeneralAudioManager.h"
#include "game/mission/HealthScript.h"
#include "game/mission/KeepChanging.h"
#include "game/mission/LoadingScreenExample.h"
#include "game/mission/OTween.h"
#include "game/mission/OnEnableDisableEvents.h"
#include "game/mission/OnTriggerEnterExit.h"
#include "game/mission/PerformanceSettings.h"
#include "game/mission/ResetPlayerSpawnLocation.h"
#include "game/mission/SoundHelperScript.h"
#include "game/mission/Starter.h"
#include "game/mission/StayInside1.h"

namespace missiontest {

// Receives a tween's messages.
class TweenProbe : public engine::Behaviour {
  ENGINE_COMPONENT(TweenProbe, engine::Behaviour)

 public:
  // Message names in order of arrival. The end message also carries the last value, so one
  // comparison checks both the order and the final value.
  std::vector<std::string> calls;
  std::vector<float> values;
  engine::Vector3 lastVector;
  void Began() { calls.push_back("Began"); }
  void Value(float v) { values.push_back(v); }
  // The x component also goes into values, so Ended has a last value to report after a vector
  // tween too.
  void Vector(engine::Vector3 v) { lastVector = v; values.push_back(v.x); }
  void Ended() { calls.push_back("Ended@" + std::to_string(values.empty() ? -1.0f : values.back())); }
};

namespace {

using engine::Log;
using engine::PlayerPrefs;
using engine::Time;
using engine::Vector3;

// Eleven hits of 10 take the health from 100 to -10. For an ordinary target the first nine are
// hits, the tenth reaches 0 and fires the death event, and the eleventh fires it again. The main
// player gets eleven hit events and no death event here, though the health falls just as far.
TEST_F(MissionTest, HealthScriptFiresHitsThenDeathOnEveryFurtherHit) {
  struct Case {
    bool mainPlayer;
    int hits, deaths;
  };
  for (const Case c : {Case{false, 9, 2}, Case{true, 11, 0}}) {
    auto* go = engine::GameObject::Create("Dog");
    auto* health = go->AddComponent<HealthScript>();
    health->isMainPlayer = c.mainPlayer;
    int hits = 0, deaths = 0;
    health->OnGetHitEvents.AddListener([&] { ++hits; });
    health->OnDeathEvents.AddListener([&] { ++deaths; });
    for (int i = 0; i < 11; ++i) {
      health->DecreaseHealth(10);
      // Checked right after the tenth hit, at health 0: the killing blow counts as a death and not
      // also as a hit.
      if (i == 9 && !c.mainPlayer) {
        EXPECT_EQ(hits, 9);
        EXPECT_EQ(deaths, 1);
      }
    }
    EXPECT_EQ(hits, c.hits);
    EXPECT_EQ(deaths, c.deaths);
    EXPECT_EQ(health->Health, -10);
  }
}

// Needs no runtime, since Ease is a static function of its arguments.
TEST(OTweenEase, EveryEaseStartsAtTheStartAndHitsTheEnd) {
  // The eases are reached by number, 0 to 6, so one added with a higher number is not covered
  // until this bound is raised.
  for (int e = 0; e <= 6; ++e) {
    const auto type = static_cast<EaseType>(e);
    EXPECT_NEAR(OTween::Ease(type, 0.0f, 2.0f, -4.0f, 1.5f), 2.0f, 1e-5f) << e;
    // The third number is the change, not the end value: starting at 2 with a change of -4, the
    // ease must finish at -2 when the time equals the duration of 1.5.
    EXPECT_NEAR(OTween::Ease(type, 1.5f, 2.0f, -4.0f, 1.5f), -2.0f, 1e-5f) << e;
  }
  // Shapes: cubic-in lags behind linear, cubic-out leads, bounce-out overshoots nothing.
  EXPECT_NEAR(OTween::Ease(EaseType::Linear, 0.5f, 0, 1, 1), 0.5f, 1e-6f);
  // Halfway, cubic-in gives 0.5 cubed, 0.125, and cubic-out mirrors it as 1 - 0.125 = 0.875.
  EXPECT_NEAR(OTween::Ease(EaseType::CubicIn, 0.5f, 0, 1, 1), 0.125f, 1e-6f);
  EXPECT_NEAR(OTween::Ease(EaseType::CubicOut, 0.5f, 0, 1, 1), 0.875f, 1e-6f);
  EXPECT_NEAR(OTween::Ease(EaseType::BounceOut, 0.5f, 0, 1, 1), 0.765625f, 1e-5f);
  // Bounce-in is bounce-out mirrored: 1 - 0.765625 = 0.234375.
  EXPECT_NEAR(OTween::Ease(EaseType::BounceIn, 0.5f, 0, 1, 1), 0.234375f, 1e-5f);
  // Elastic-out passes its end value on the way, so callers must accept values outside the range
  // from start to end.
  EXPECT_GT(OTween::Ease(EaseType::ElasticOut, 0.2f, 0, 1, 1), 1.0f);
}

TEST_F(MissionTest, ValueTweenRunsInRealTimeAfterAGameTimeDelayAndEndsOnTheEndValue) {
  auto* go = engine::GameObject::Create("Target");
  auto* probe = go->AddComponent<TweenProbe>();
  // After the two end values come the duration (1 s) and the delay (0.5 s), then the names of the
  // start, update and end methods on the target.
  const std::string id = OTween::ValueTo(go, EaseType::CubicOut, 0.0f, 5.0f, 1.0f, 0.5f, "Began", "Value", "Ended");
  EXPECT_EQ(id.size(), 36u);
  // A second tween on the same object whose 100 s delay outlasts the test. It shows that ids
  // differ, and it must still be there when the first tween has gone.
  EXPECT_NE(id, OTween::ValueTo(go, EaseType::Linear, 0.0f, 1.0f, 10.0f, 100.0f, "", "", ""));
  ASSERT_EQ(OTween::tweens.size(), 2u);
  // The delay counts game time: nothing starts while time is stopped.
  Time::SetTimeScale(0.0f);
  // Twice the delay in real time, so a delay counted on the real clock would have run out here.
  rt->RunSeconds(1.0f);
  EXPECT_TRUE(probe->calls.empty());
  Time::SetTimeScale(1.0f);
  rt->RunSeconds(0.55f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Began"}));
  // The run counts real time: it goes on while time is stopped.
  Time::SetTimeScale(0.0f);
  rt->RunSeconds(1.1f);
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Began", "Ended@5.000000"}));
  EXPECT_FLOAT_EQ(probe->values.back(), 5.0f);
  // Cubic-out from 0 to 5 never turns back, so a drop between two values would mean a wrong
  // elapsed time or messages out of order.
  for (size_t i = 1; i < probe->values.size(); ++i) EXPECT_GE(probe->values[i], probe->values[i - 1]);
  rt->Tick();
  // Only the finished tween is removed, from both the object and the static list; the waiting one
  // accounts for the remaining 1 in each.
  EXPECT_EQ(go->GetComponents<OTween>().size(), 1u);
  EXPECT_EQ(OTween::tweens.size(), 1u);
}

// A Vector2 tween also reaches a method taking a Vector3, with z as 0. Start and end values of
// different kinds give an empty id and a log entry instead of a tween.
TEST_F(MissionTest, VectorTweensSendVectorsAndMismatchedKindsStartNothing) {
  auto* go = engine::GameObject::Create("Target");
  auto* probe = go->AddComponent<TweenProbe>();
  OTween::ValueTo(go, EaseType::Linear, Vector3(0, 0, 0), Vector3(1, 2, 3), 0.5f, 0.0f, "", "Vector", "");
  rt->RunSeconds(1.0f);
  EXPECT_EQ(probe->lastVector, Vector3(1, 2, 3));
  OTween::ValueTo(go, EaseType::Linear, engine::Vector2(0, 0), engine::Vector2(4, 5), 0.5f, 0.0f, "", "Vector", "");
  rt->RunSeconds(1.0f);
  EXPECT_EQ(probe->lastVector, Vector3(4, 5, 0));
  EXPECT_TRUE(OTween::ValueTo(go, EaseType::Linear, 0.0f, Vector3(1, 1, 1), 1, 0, "", "", "").empty());
  EXPECT_TRUE(Log::Contains("different kinds"));
}

// translateValue 2, easeTime 1, waitTime 3: 2 units against local x in 1 s, 3 s open, back in 1 s.
TEST_F(MissionTest, DoorSlidesOpenWaitsAndSlidesBackWithItsSoundAtBothStarts) {
  auto* frame = engine::GameObject::Create("Frame");
  frame->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  auto* leafObject = engine::GameObject::Create("Leaf");
  leafObject->transform()->SetParent(frame->transform(), false);
  // Placed before the Door is added, because the door has recorded its start position by the time
  // AddComponent returns, as the check below shows.
  leafObject->transform()->SetLocalPosition({1, 0, 0});
  auto* sound = leafObject->AddComponent<engine::AudioSource>();
  sound->clip = engine::AudioClip::Create("door", 22050, 1, 44100);  // 0.5 s
  auto* door = leafObject->AddComponent<Door>();
  door->translateValue = 2;
  door->easeTime = 1;
  door->waitTime = 3;
  EXPECT_EQ(door->StartlocalPos, Vector3(1, 0, 0));
  // The leaf's x axis in world space. The frame's quarter turn makes it differ from the local x
  // axis, so the expected open position below, start - R * 2, tells the two apart.
  const Vector3 R = leafObject->transform()->TransformDirection({1, 0, 0});

  door->OpenDoor();
  EXPECT_TRUE(sound->isPlaying());
  rt->RunSeconds(0.5f);
  const Vector3 half = leafObject->transform()->localPosition();
  EXPECT_GT(Vector3::Distance(half, door->StartlocalPos), 0.5f);
  rt->RunSeconds(0.6f);
  const Vector3 open = door->StartlocalPos - R * 2.0f;
  EXPECT_LT(Vector3::Distance(leafObject->transform()->localPosition(), open), 1e-4f);
  EXPECT_LT(Vector3::Distance(door->endlocalPos, open), 1e-4f);
  // 1.1 s in, the 0.5 s clip started by the opening has run out and waiting does not replay it.
  EXPECT_FALSE(sound->isPlaying());
  rt->RunSeconds(2.8f);  // 3.9 s after opening began: still open
  EXPECT_LT(Vector3::Distance(leafObject->transform()->localPosition(), open), 1e-4f);
  EXPECT_FALSE(sound->isPlaying());
  rt->RunSeconds(0.3f);
  // About 4.2 s in: closing began at 1 + 3 = 4 s, so its 0.5 s clip is still sounding. The next
  // 1.1 s take the door past its closed time of 5 s.
  EXPECT_TRUE(sound->isPlaying());
  rt->RunSeconds(1.1f);
  EXPECT_LT(Vector3::Distance(leafObject->transform()->localPosition(), door->StartlocalPos), 1e-4f);
  EXPECT_TRUE(leafObject->GetComponents<OTween>().empty());
}

TEST_F(MissionTest, DoorManagerOpensBothDoorsForAnyColliderEntering) {
  auto* zone = engine::GameObject::Create("Trigger");
  zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* manager = zone->AddComponent<DoorManager>();
  std::vector<Door*> doors;
  for (int i = 0; i < 2; ++i) {
    auto* leaf = engine::GameObject::Create("Leaf" + std::to_string(i));
    leaf->transform()->SetPosition({0, 10.0f + 5 * i, 0});
    doors.push_back(leaf->AddComponent<Door>());
    doors.back()->translateValue = 1;
    doors.back()->easeTime = 0.5f;
    // Far longer than the test runs, so the doors are still open when they are checked.
    doors.back()->waitTime = 10;
  }
  manager->door1 = doors[0];
  manager->door2 = doors[1];
  auto* visitor = engine::GameObject::Create("Crate");  // untagged: any collider opens
  visitor->transform()->SetPosition({-5, 0, 0});
  visitor->AddComponent<engine::SphereCollider>();
  visitor->AddComponent<engine::Rigidbody>()->isKinematic = true;
  // One tick with the crate outside the zone, so that the move to the centre is an entry.
  rt->Tick();
  visitor->transform()->SetPosition({0, 0, 0});
  rt->RunSeconds(1.0f);
  for (auto* d : doors) EXPECT_NEAR(d->transform()->localPosition().x, d->StartlocalPos.x - 1.0f, 1e-4f);
}

// Both objects cross the zone on the same path in the same ticks, so only the tag can tell them
// apart. Many ticks are spent inside, yet one enter and one exit are expected.
TEST_F(MissionTest, TriggerRelayFiresOnlyForTheActivatorTag) {
  auto* zone = engine::GameObject::Create("Zone");
  zone->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* relay = zone->AddComponent<OnTriggerEnterExit>();
  relay->ActivatorTag = "Player";
  std::vector<std::string> got;
  relay->OnTriggerEnterEvents.AddListener([&] { got.push_back("enter"); });
  relay->OnTriggerExitEvents.AddListener([&] { got.push_back("exit"); });
  auto make = [](const std::string& name, const std::string& tag) {
    auto* go = engine::GameObject::Create(name);
    go->tag = tag;
    go->transform()->SetPosition({-5, 0, 0});
    go->AddComponent<engine::SphereCollider>()->radius = 0.25f;
    go->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return go;
  };
  auto* player = make("Player", "Player");
  auto* other = make("Zombie", "DravikZombie");
  rt->Tick();
  for (float x = -5.0f; x <= 5.0f; x += 0.25f) {
    player->transform()->SetPosition({x, 0, 0});
    other->transform()->SetPosition({x, 0, 0});
    rt->Tick();
  }
  EXPECT_EQ(got, (std::vector<std::string>{"enter", "exit"}));
}

TEST_F(MissionTest, EnableDisableRelayFiresOnEachSwitch) {
  auto* go = engine::GameObject::Create("Panel");
  // Added to an inactive object, the relay has no enabling to report before the listeners are
  // attached; the first "on" comes from the SetActive below.
  go->SetActive(false);
  auto* relay = go->AddComponent<OnEnableDisableEvents>();
  std::vector<std::string> got;
  relay->OnEnableEvents.AddListener([&] { got.push_back("on"); });
  relay->OnDisableEvents.AddListener([&] { got.push_back("off"); });
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(got, (std::vector<std::string>{"on", "off", "on"}));
}

TEST_F(MissionTest, MinimapMarkerFollowsItsParentAndIsClampedToTheMinimap) {
  struct Case {
    float distance;  // from the centre, as a multiple of MinimapSize
    float expected;
  };
  for (const Case c : {Case{2.0f, 1.0f}, Case{1.0f, 1.0f}, Case{0.5f, 0.5f}}) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    // The level and its minimap camera are set up before the marker, whose camera reference is
    // checked as soon as the component has been added.
    LevelBuilder level(1, 1);
    auto* cam = engine::GameObject::Create("MiniMap Camera");
    cam->transform()->SetPosition({10, 40.5f, 10});
    level.gcs->MiniMapCamera = cam->transform();
    level.Start();
    auto* unit = engine::GameObject::Create("Unit");
    auto* marker = engine::GameObject::Create("Marker");
    marker->transform()->SetParent(unit->transform(), false);
    auto* clamp = marker->AddComponent<StayInside1>();
    clamp->MinimapSize = 20;
    EXPECT_EQ(clamp->MinimapCam.Get(), cam->transform());
    const Vector3 centre(10, 40, 10);
    // The unit on the ground; the marker keeps its own height (at the centre's height here).
    unit->transform()->SetPosition({10 + 20 * c.distance * 0.6f, 0, 10 + 20 * c.distance * 0.8f});
    marker->transform()->SetPosition({0, 40, 0});
    rt->Tick();
    const Vector3 p = marker->transform()->position();
    EXPECT_NEAR(Vector3::Distance(p, centre), 20 * c.expected, 1e-3f) << c.distance;
    EXPECT_NEAR((p.x - 10) / (p.z - 10), 0.75f, 1e-4f) << "on the line towards the unit";
    EXPECT_NEAR(p.y, 40.0f, 1e-4f);
  }
}

TEST_F(MissionTest, SpawnLocationIsChosenAtRandomAndOneLocationIsAlwaysUsed) {
  LevelBuilder level(1, 1);
  auto* player = engine::GameObject::Create("Player");
  level.gcs->Player = player->transform();
  level.Start();
  auto* spot = engine::GameObject::Create("Spawn");
  spot->transform()->SetPosition({4, 1, -3});
  auto* spawnerObject = engine::GameObject::Create("Spawner");
  // Inactive until the level and the locations are assigned, because activation moves the player
  // at once, with no tick between.
  spawnerObject->SetActive(false);
  auto* spawner = spawnerObject->AddComponent<ResetPlayerSpawnLocation>();
  spawner->GCS = level.gcs;
  spawner->SpawnLocations = {spot->transform()};
  player->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
  spawnerObject->SetActive(true);
  EXPECT_EQ(player->transform()->position(), Vector3(4, 1, -3));
  // Only the position is taken from the spawn location; the player keeps the heading set before.
  EXPECT_NEAR(player->transform()->eulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(MissionTest, PictureCycleShowsOneAtATimeASecondEach) {
  auto* host = engine::GameObject::Create("Guns");
  host->SetActive(false);
  auto* cycle = host->AddComponent<KeepChanging>();
  std::vector<engine::GameObject*> pictures;
  for (int i = 0; i < 3; ++i) {
    pictures.push_back(engine::GameObject::Create("Picture" + std::to_string(i)));
    cycle->Images.push_back(pictures.back());
  }
  host->SetActive(true);
  auto shown = [&] {
    std::string s;
    for (size_t i = 0; i < pictures.size(); ++i)
      if (pictures[i]->activeSelf()) s += std::to_string(i);
    return s;
  };
  EXPECT_EQ(shown(), "0");
  std::string sequence;
  for (int second = 0; second < 5; ++second) {
    // Sampling in the middle of each second, at 0.5, 1.5, 2.5 s and so on, keeps the check away
    // from the moment of the switch. Three pictures over five seconds also show the wrap back to
    // the first.
    rt->RunSeconds(0.5f);
    sequence += shown() + ",";
    rt->RunSeconds(0.5f);
  }
  EXPECT_EQ(sequence, "0,1,2,0,1,");
}

// The two saved switches and what they should lead to: the mute on other sources, the music's
// volume, and whether a play call sounds.
struct SoundCase {
  int fx, bg;
  bool effectsMuted;
  float musicVolume;
  bool playsEffects;
};
// Found by GoogleTest through the argument's namespace, so a failing case is named by its switches
// instead of its raw bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << "SoundFXTick " << c.fx << ", BGTick " << c.bg; }
class SoundRules : public MissionTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundRules, SavedSwitchesMuteEffectsAndMusicAtStart) {
  const SoundCase c = GetParam();
  PlayerPrefs::SetInt("SoundFXTick", c.fx);
  PlayerPrefs::SetInt("BGTick", c.bg);
  auto* gun = engine::GameObject::Create("Gun")->AddComponent<engine::AudioSource>();
  auto* asleep = engine::GameObject::Create("Off");
  auto* offSource = asleep->AddComponent<engine::AudioSource>();
  asleep->SetActive(false);
  auto* music = engine::GameObject::Create("Music");
  auto* musicSource = music->AddComponent<engine::AudioSource>();
  // Neither 0 nor 1, so both expected volumes show that the helper wrote one.
  musicSource->SetVolume(0.3f);
  auto* helperObject = engine::GameObject::Create("Sounds");
  helperObject->SetActive(false);
  auto* effects = helperObject->AddComponent<engine::AudioSource>();
  auto* helper = helperObject->AddComponent<SoundHelperScript>();
  helper->AS = effects;
  helper->BGSound = music;
  helper->HeadShot = engine::AudioClip::Create("headshot", 4410, 1, 44100);
  // The helper reads the switches on activation, so the preferences, sources and references must
  // all be in place by now.
  helperObject->SetActive(true);
  EXPECT_EQ(gun->mute, c.effectsMuted);
  EXPECT_EQ(gun->volume(), c.effectsMuted ? 0.0f : 1.0f);
  EXPECT_FALSE(offSource->mute) << "sources on inactive objects are left alone";
  EXPECT_EQ(musicSource->volume(), c.musicVolume);
  if (c.bg == 1) {
    EXPECT_FALSE(musicSource->mute);
  }
  helper->PlayHeadShot();
  EXPECT_EQ(effects->oneShotCount(), c.playsEffects ? 1 : 0);
}

// With effects off and music on, the music must still end at full volume and unmuted, so muting
// the effects may not silence it. The last case separates two tests of the effects switch: the
// start mutes unless it is 1, while a play call is refused only at 0.
INSTANTIATE_TEST_SUITE_P(Switches, SoundRules,
                         ::testing::Values(SoundCase{1, 1, false, 1.0f, true}, SoundCase{0, 1, true, 1.0f, false},
                                           SoundCase{1, 0, false, 0.0f, true}, SoundCase{0, 0, true, 0.0f, false},
                                           // Neither 0 nor 1: muted at start, yet the play calls still play.
                                           SoundCase{2, 2, true, 0.0f, true}));

TEST_F(MissionTest, GeneralAudioManagerDoesNotCutAPlayingSoundAndTheFirstStaysTheInstance) {
  auto* go = engine::GameObject::Create("Audio");
  go->SetActive(false);
  auto* manager = go->AddComponent<GeneralAudioManager>();
  manager->audioSource = go->AddComponent<engine::AudioSource>();
  manager->dialogOpeningAudio = engine::AudioClip::Create("open", 44100, 1, 44100);
  manager->dialogClosingAudio = engine::AudioClip::Create("close", 4410, 1, 44100);
  go->SetActive(true);
  auto* second = engine::GameObject::Create("Audio2")->AddComponent<GeneralAudioManager>();
  EXPECT_EQ(GeneralAudioManager::Instance.Get(), manager);
  EXPECT_NE(GeneralAudioManager::Instance.Get(), second);
  manager->PlayDialogOpeningAudio();
  // Dropped, because the 1 s opening clip is still playing; the count stays at one.
  manager->PlayDialogClosingAudio();
  EXPECT_EQ(manager->audioSource->oneShotCount(), 1);
  rt->RunSeconds(1.1f);
  manager->PlayDialogClosingAudio();
  // Still one, but now it is the closing clip: the opening one ended during the 1.1 s and left the
  // count.
  EXPECT_EQ(manager->audioSource->oneShotCount(), 1);
}

TEST_F(MissionTest, PerformanceSettingsAsksForThirtyFramesAndEightyPercentResolution) {
  engine::DisplaySettings::Get().SetScreenSize(1242, 2688);
  engine::GameObject::Create("Performance")->AddComponent<PerformanceSettings>();
  // The scaled size is cut down to whole pixels, not rounded: 1242 * 0.8 = 993.6 gives 993, and
  // 2688 * 0.8 = 2150.4 gives 2150.
  EXPECT_EQ(engine::Screen::width(), 993);
  EXPECT_EQ(engine::Screen::height(), 2150);
  EXPECT_EQ(engine::Screen::targetFrameRate(), 30);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
}

TEST_F(MissionTest, StarterLoadsItsSceneThroughTheLoadingScreenAfterASecond) {
  auto* go = engine::GameObject::Create("Starter");
  go->SetActive(false);
  go->AddComponent<Starter>()->sceneName = "Hangar";
  go->SetActive(true);
  // The checks at 0.9 s and 1.1 s bracket the one-second wait with a margin for the frame length.
  rt->RunSeconds(0.9f);
  EXPECT_FALSE(Log::Contains("Loading screen: Hangar"));
  rt->RunSeconds(0.2f);
  EXPECT_TRUE(Log::Contains("Loading screen: Hangar"));
}

TEST_F(MissionTest, LoadingScreenExampleLoadsOnceOnSpace) {
  auto* example = engine::GameObject::Create("Example")->AddComponent<LoadingScreenExample>();
  example->SceneName = "Hangar";
  // A tick without the key first, to show that the load waits for the press.
  rt->Tick();
  EXPECT_FALSE(example->loaded);
  engine::InputSystem::Get().KeyDown(engine::KeyCode::Space);
  rt->Tick();
  EXPECT_TRUE(example->loaded);
  EXPECT_TRUE(Log::Contains("Loading screen: Hangar"));
}

}  // namespace
}  // namespace missiontest

ENGINE_REGISTER_NS(missiontest, TweenProbe) {
  using P = missiontest::TweenProbe;
  // These strings are the names the tests pass to OTween::ValueTo, so renaming one here means
  // changing it there too.
  t.Method("Began", &P::Began).Method("Value", &P::Value).Method("Vector", &P::Vector).Method("Ended", &P::Ended);
}
