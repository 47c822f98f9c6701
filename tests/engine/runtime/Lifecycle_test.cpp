/*
 * Pins down the order in which a Runtime calls its behaviours: waking, starting, fixed steps,
 * updates, disabling and destruction. Recorder components append "name.callback" entries to one
 * shared log; Take() returns and empties it, while Only() filters it and leaves it as it is. Tests
 * therefore tick once to get start-up over, call Take() to drop those entries, make a change, and
 * compare what follows. Frames are 1/60 s and fixed steps 0.02 s, which decides the frames where
 * FixedUpdate appears.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "support/Recorder.h"

using engine::GameObject;
using engine::Runtime;
using testsupport::Recorder;
using Events = std::vector<std::string>;

namespace {

// The frame callbacks without the fixed steps, whose count per frame depends on accumulated time.
Events NoFixed(Events e) {
  // remove_if only moves the kept entries to the front, in their order; erase then cuts off the
  // leftover tail.
  e.erase(std::remove_if(e.begin(), e.end(), [](const std::string& s) { return s.ends_with(".FixedUpdate"); }), e.end());
  return e;
}

// Creates the object in the given scene, not the active one, so nothing is recorded until that
// scene becomes active.
GameObject* Make(engine::Scene& scene, const std::string& name, GameObject* parent = nullptr) {
  GameObject* go = scene.CreateObject(name);
  go->AddComponent<Recorder>();
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// A scene A (child A1), B built off-line and then made active, as a scene load does.
void LoadFixture(Runtime& rt) {
  auto scene = std::make_unique<engine::Scene>("Fixture");
  GameObject* a = Make(*scene, "A");
  Make(*scene, "A1", a);
  Make(*scene, "B");
  rt.ReplaceActiveScene(std::move(scene));
}

class Lifecycle : public ::testing::Test {
 protected:
  // The log outlives a single test, so entries left by an earlier one are dropped here.
  void SetUp() override { Recorder::Take(); }
  Runtime rt;
};

TEST_F(Lifecycle, SceneLoadAwakesInSceneOrderThenStartsBeforeFirstUpdate) {
  LoadFixture(rt);
  EXPECT_EQ(Recorder::Take(), (Events{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake", "B.OnEnable"}));
  rt.Tick();  // 1/60 s: not yet a whole fixed step
  EXPECT_EQ(Recorder::Take(), (Events{"A.Start", "A1.Start", "B.Start", "A.Update", "A1.Update", "B.Update",
                                      "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate"}));
  rt.Tick();  // 2/60 s: one fixed step, before Update
  EXPECT_EQ(Recorder::Take(), (Events{"A.FixedUpdate", "A1.FixedUpdate", "B.FixedUpdate", "A.Update", "A1.Update",
                                      "B.Update", "A.LateUpdate", "A1.LateUpdate", "B.LateUpdate"}));
}

TEST_F(Lifecycle, FixedStepsFollowTheAccumulatedTime) {
  GameObject::Create("F")->AddComponent<Recorder>();
  int fixed = 0;
  for (int f = 0; f < 60; ++f) {
    // Only() does not empty the log, so Take() must follow in the same pass or the next frame
    // would count these steps again.
    rt.Tick();
    fixed += static_cast<int>(Recorder::Only("FixedUpdate").size());
    Recorder::Take();
  }
  EXPECT_EQ(fixed, 50);  // 60 frames of 1/60 s with 0.02 s steps: 5 of 6 frames step once
  rt.Tick(1.0f);         // a long frame is capped at maximumDeltaTime and 8 steps
  EXPECT_EQ(Recorder::Only("FixedUpdate").size(), 8u);
}

TEST_F(Lifecycle, InstantiateDuringUpdateWakesAtOnceAndStartsNextFrame) {
  GameObject* templ = GameObject::Create("T");
  templ->AddComponent<Recorder>();
  // An inactive template gives an inactive copy. That leaves time to rename the copy before
  // SetActive wakes it, so that its entries read C and not T.
  templ->SetActive(false);
  GameObject* spawner = GameObject::Create("S");
  auto* rec = spawner->AddComponent<Recorder>();
  rt.Tick();
  Recorder::Take();
  rec->onUpdate = [&](Recorder& self) {
    auto* copy = engine::Instantiate(templ, engine::Vector3{1, 2, 3}, engine::Quaternion::identity());
    copy->name = "C";
    copy->SetActive(true);
    // The hook runs once; left in place, it would spawn another copy in the next frame.
    self.onUpdate = nullptr;
  };
  rt.Tick();
  // Waking happens inside the spawner's Update. The copy has not started yet, so it gets no
  // LateUpdate in this frame either.
  EXPECT_EQ(NoFixed(Recorder::Take()), (Events{"S.Update", "C.Awake", "C.OnEnable", "S.LateUpdate"}));
  rt.Tick();
  EXPECT_EQ(NoFixed(Recorder::Take()), (Events{"C.Start", "S.Update", "C.Update", "S.LateUpdate", "C.LateUpdate"}));
}

TEST_F(Lifecycle, DisableAndEnableABehaviour) {
  GameObject* go = GameObject::Create("D");
  auto* rec = go->AddComponent<Recorder>();
  rt.Tick();
  Recorder::Take();
  rec->SetEnabled(false);
  rt.Tick();
  // OnDisable comes from SetEnabled itself, and the tick after it adds nothing.
  EXPECT_EQ(Recorder::Take(), (Events{"D.OnDisable"}));
  rec->SetEnabled(true);
  rt.Tick();
  auto events = Recorder::Take();
  EXPECT_EQ(events.front(), "D.OnEnable");
  EXPECT_EQ(std::count(events.begin(), events.end(), "D.Start"), 0) << "Start runs once";
  EXPECT_NE(std::find(events.begin(), events.end(), "D.Update"), events.end());
}

// Seven behaviours, more than one round of the pass: the first changes the others mid-pass.
TEST_F(Lifecycle, ChangesDuringAPassApplyToTheEntriesNotYetCalled) {
  // A to D form the first round of the pass, and E to G the second. All seven are started by the
  // first tick, so later changes concern only their place in the update list.
  std::vector<Recorder*> r;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"})
    r.push_back(GameObject::Create(name)->AddComponent<Recorder>());
  rt.Tick();
  r[5]->SetEnabled(false);  // started, then disabled
  rt.Tick();
  Recorder::Take();
  r[0]->onUpdate = [&](Recorder& self) {
    r[1]->SetEnabled(false);                           // next in its round
    r[3]->SetEnabled(false);                           // last of its round
    engine::DestroyImmediate(r[4]->gameObject());     // first of the next round
    r[5]->SetEnabled(true);                            // joins: from the next pass on
    r[2]->SetEnabled(false);                           // leaves and joins again: at the end,
    r[2]->SetEnabled(true);                            // from the next pass on
    r[6]->SetEnabled(false);                           // leaves and joins and leaves again
    r[6]->SetEnabled(true);
    r[6]->SetEnabled(false);
    self.onUpdate = nullptr;
  };
  rt.Tick();
  // B and D were disabled before their turn, E was destroyed and G ended disabled. F and C are
  // enabled again, but they joined during this pass and so miss it.
  EXPECT_EQ(Recorder::Only("Update"), (Events{"A"}));
  // F comes before C because it was enabled first: joining puts a behaviour at the end of the
  // list, whatever place it had before.
  EXPECT_EQ(Recorder::Only("LateUpdate"), (Events{"A", "F", "C"})) << "joined during Update, before LateUpdate";
  EXPECT_EQ(rt.updateListSize(), 3u);
  Recorder::Take();
  rt.Tick();
  EXPECT_EQ(Recorder::Only("Update"), (Events{"A", "F", "C"}));
  r[1]->SetEnabled(true);
  Recorder::Take();
  rt.Tick();
  // B rejoins behind C and does not get its old place after A back.
  EXPECT_EQ(Recorder::Only("Update"), (Events{"A", "F", "C", "B"}));
}

TEST_F(Lifecycle, DisabledAtCreationAwakesButStartsOnlyWhenEnabled) {
  GameObject* go = GameObject::Create("E");
  // Deactivated before the component is added, so that Awake is held back until the component has
  // been disabled as well.
  go->SetActive(false);
  auto* rec = go->AddComponent<Recorder>();
  rec->SetEnabled(false);
  go->SetActive(true);
  EXPECT_EQ(Recorder::Take(), (Events{"E.Awake"}));
  rt.RunFrames(2);
  EXPECT_TRUE(Recorder::Take().empty());
  rec->SetEnabled(true);
  rt.Tick();
  // Entry 0 is the OnEnable that SetEnabled recorded before the tick; Start follows it.
  EXPECT_EQ(Recorder::Take().at(1), "E.Start");
}

TEST_F(Lifecycle, DeactivatingAParentDisablesChildrenAndStopsTheirRoutines) {
  GameObject* parent = GameObject::Create("P");
  parent->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("K");
  auto* rec = child->AddComponent<Recorder>();
  child->transform()->SetParent(parent->transform(), false);
  int ticks = 0;
  // The lambda is kept in a variable because its coroutine reads the captured counter through it
  // at every resume.
  auto routine = [&ticks]() -> engine::Routine {
    while (true) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  };
  rt.Tick();
  rec->StartCoroutine(routine());
  Recorder::Take();
  rt.Tick();
  // The body ran once inside StartCoroutine, up to its first wait, and once more in the tick.
  EXPECT_EQ(ticks, 2);
  Recorder::Take();
  parent->SetActive(false);
  EXPECT_EQ(Recorder::Take(), (Events{"P.OnDisable", "K.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  // Only the parent was switched off: the child's own flag stays true, which is why it comes back
  // with the parent.
  EXPECT_TRUE(child->activeSelf());
  rt.RunFrames(3);
  EXPECT_EQ(ticks, 2) << "routines stop with their object";
  EXPECT_TRUE(Recorder::Take().empty());
  parent->SetActive(true);
  EXPECT_EQ(Recorder::Take(), (Events{"P.OnEnable", "K.OnEnable"})) << "no second Awake";
  rt.Tick();
  // Reactivation does not bring back a stopped routine; it would have to be started again.
  EXPECT_EQ(ticks, 2);
}

TEST_F(Lifecycle, DestroyDuringUpdateHappensAtTheEndOfTheFrame) {
  GameObject* victim = GameObject::Create("V");
  victim->AddComponent<Recorder>();
  GameObject* killer = GameObject::Create("K");
  auto* rec = killer->AddComponent<Recorder>();
  // The handle turns false once its object is destroyed, so it can be tested where a plain pointer
  // would dangle.
  engine::Ref<GameObject> ref(victim);
  rt.Tick();
  Recorder::Take();
  rec->onUpdate = [&](Recorder& self) {
    engine::Destroy(ref.Get());
    EXPECT_TRUE(ref) << "still alive until the end of the frame";
    self.onUpdate = nullptr;
  };
  rt.Tick();
  // V is marked during K's Update yet still receives LateUpdate. Only then do OnDisable and
  // OnDestroy run.
  EXPECT_EQ(Recorder::Take(), (Events{"V.FixedUpdate", "K.FixedUpdate", "V.Update", "K.Update", "V.LateUpdate",
                                      "K.LateUpdate", "V.OnDisable", "V.OnDestroy"}));
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyWithDelayCountsGameTime) {
  GameObject* go = GameObject::Create("W");
  go->AddComponent<Recorder>();
  engine::Ref<GameObject> ref(go);
  rt.Tick();
  engine::Destroy(go, 0.5f);
  float requested = engine::Time::time();
  while (ref) rt.Tick();
  // The object must go in the first frame that reaches the due time: not before 0.5 s, and less
  // than one frame after it. The small margin allows for float rounding.
  EXPECT_GE(engine::Time::time(), requested + 0.5f - 1e-4f);
  EXPECT_LT(engine::Time::time(), requested + 0.5f + 1.0f / 60.0f);
  // At time scale 0 a delayed destroy waits.
  GameObject* frozen = GameObject::Create("Z");
  engine::Ref<GameObject> zref(frozen);
  engine::Destroy(frozen, 0.1f);
  engine::Time::SetTimeScale(0.0f);
  // 30 frames are 0.5 s of real time, well past the 0.1 s delay, but none of it is game time. The
  // 10 frames after the scale is restored give about 0.17 s, which is enough.
  rt.RunFrames(30);
  EXPECT_TRUE(zref);
  engine::Time::SetTimeScale(1.0f);
  rt.RunFrames(10);
  EXPECT_FALSE(zref);
}

TEST_F(Lifecycle, SceneChangeKeepsPersistentObjects) {
  LoadFixture(rt);
  GameObject* keeper = GameObject::Create("Keeper");
  keeper->AddComponent<Recorder>();
  engine::DontDestroyOnLoad(keeper);
  rt.Tick();
  Recorder::Take();
  auto next = std::make_unique<engine::Scene>("Next");
  Make(*next, "N");
  rt.ReplaceActiveScene(std::move(next));
  // The old scene is taken down root by root, A with its child before B, and only then does the
  // new one wake. Keeper is absent because it is not disabled during the change.
  EXPECT_EQ(Recorder::Take(), (Events{"A.OnDisable", "A1.OnDisable", "A.OnDestroy", "A1.OnDestroy", "B.OnDisable",
                                      "B.OnDestroy", "N.Awake", "N.OnEnable"}));
  rt.Tick();
  auto events = Recorder::Take();
  EXPECT_EQ(events.front(), "N.Start");
  EXPECT_NE(std::find(events.begin(), events.end(), "Keeper.Update"), events.end());
  EXPECT_EQ(rt.activeScene().name, "Next");
  EXPECT_EQ(engine::ObjectOps::Find("Keeper"), keeper);
  EXPECT_EQ(engine::ObjectOps::Find("A"), nullptr);
}

TEST_F(Lifecycle, TimeScaleZeroStopsFixedStepsAndScaledWaits) {
  GameObject* go = GameObject::Create("T");
  auto* rec = go->AddComponent<Recorder>();
  rt.Tick();
  bool scaled = false, realtime = false;
  // Both waits are 0.1 s and differ only in their clock. 30 frames pass 0.5 s of real time and no
  // game time, so just the realtime one may finish while the scale is 0.
  auto scaledWait = [&scaled]() -> engine::Routine {
    co_await engine::WaitForSeconds(0.1f);
    scaled = true;
  };
  auto realWait = [&realtime]() -> engine::Routine {
    co_await engine::WaitForSecondsRealtime(0.1f);
    realtime = true;
  };
  engine::Time::SetTimeScale(0.0f);
  rec->StartCoroutine(scaledWait());
  rec->StartCoroutine(realWait());
  rec->Invoke("Ping", 0.05f);
  Recorder::Take();
  rt.RunFrames(30);
  auto events = Recorder::Take();
  EXPECT_EQ(std::count(events.begin(), events.end(), "T.FixedUpdate"), 0);
  EXPECT_EQ(std::count(events.begin(), events.end(), "T.Update"), 30) << "frames go on";
  EXPECT_EQ(std::count(events.begin(), events.end(), "T.Ping"), 0);
  EXPECT_FALSE(scaled);
  EXPECT_TRUE(realtime);
  EXPECT_FLOAT_EQ(engine::Time::deltaTime(), 0.0f);
  EXPECT_GT(engine::Time::unscaledDeltaTime(), 0.0f);
  engine::Time::SetTimeScale(1.0f);
  rt.RunFrames(10);
  EXPECT_TRUE(scaled);
  // The call held back by the pause comes exactly once after it, with no catching up.
  EXPECT_EQ(Recorder::Only("Ping").size(), 1u);
}

}  // namespace
