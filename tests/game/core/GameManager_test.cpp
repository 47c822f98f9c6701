/*
 * Tests the game state and the application's focus handling through the events that drive them.
 * Requests are raised on the static hub, the managers answer by changing the time scale and
 * raising further events, and small listener functions record those by name. The fixture counts
 * the subscribers of every hub event before and after each test, so a manager that fails to
 * unsubscribe is caught whatever the test was about. ApplicationManagerTest builds on this fixture
 * and adds the auto-loaded ApplicationManager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/ApplicationManager.h"
#include "game/core/Events.h"
#include "game/core/GameManager.h"
#include "game/core/IAutoLoadable.h"
#include "engine/tween/Tweens.h"

namespace {

using Brannoc::GameManager;
using Quillet::Core::Callback;
using Quillet::Core::Events;
using Quillet::Core::IEvent;

// Notes which of the game-level events were raised, by name, in order.
std::vector<std::string>& Raised() {
  static std::vector<std::string> raised;
  return raised;
}
// The event is a template argument, so each one gets a function of its own with its own address.
// That lets a plain function know which event called it and be unsubscribed separately.
template <auto& E>
void Note() {
  Raised().push_back(E.name);
}

struct GameManagerTest : ::testing::Test {
  engine::Runtime rt;
  GameManager* manager = nullptr;
  std::vector<size_t> baseline;  // subscribers of each hub event before the test

  // One count per event in the order of Events::All(), so two results can be compared index by
  // index.
  static std::vector<size_t> Counts() {
    std::vector<size_t> n;
    for (IEvent* e : Events::All()) n.push_back(e->SubscriberCount());
    return n;
  }
  void SetUp() override {
    engine::Log::Clear();
    // Counted before the fixture's own listeners join, so the teardown must remove those before it
    // compares.
    baseline = Counts();
    Raised().clear();
    // Joined before the manager exists, so events raised while it comes up are recorded too.
    Listen();
    manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    rt.Tick();
  }
  void TearDown() override {
    // The manager has to be gone before the counts are taken, as its subscriptions go with it.
    // Tests in which a scene load has destroyed it set the pointer to null.
    engine::DestroyImmediate(manager ? manager->gameObject() : nullptr);
    Events::GamePaused -= Callback<>(&Note<Events::GamePaused>);
    Events::GameResumed -= Callback<>(&Note<Events::GameResumed>);
    Events::GameFinished -= Callback<>(&Note<Events::GameFinished>);
    Events::GameReplay -= Callback<>(&Note<Events::GameReplay>);
    Events::SceneUnload -= Callback<>(&Note<Events::SceneUnload>);
    Events::SceneLoaded -= Callback<>(&Note<Events::SceneLoaded>);
    Events::ApplicationPaused -= Callback<>(&Note<Events::ApplicationPaused>);
    Events::ApplicationResumed -= Callback<>(&Note<Events::ApplicationResumed>);
    const std::vector<size_t> now = Counts();
    for (size_t i = 0; i < now.size(); ++i)
      EXPECT_EQ(now[i], baseline[i]) << Events::All()[i]->name << " kept a subscriber";
  }
  static void Listen() {
    Events::GamePaused += Callback<>(&Note<Events::GamePaused>);
    Events::GameResumed += Callback<>(&Note<Events::GameResumed>);
    Events::GameFinished += Callback<>(&Note<Events::GameFinished>);
    Events::GameReplay += Callback<>(&Note<Events::GameReplay>);
    Events::SceneUnload += Callback<>(&Note<Events::SceneUnload>);
    Events::SceneLoaded += Callback<>(&Note<Events::SceneLoaded>);
    Events::ApplicationPaused += Callback<>(&Note<Events::ApplicationPaused>);
    Events::ApplicationResumed += Callback<>(&Note<Events::ApplicationResumed>);
  }
  std::vector<std::string> Take() { return std::exchange(Raised(), {}); }
};

TEST_F(GameManagerTest, PauseResumeAndFinishFollowTheStates) {
  Events::GameResumeRequested.Call();  // not paused: ignored
  EXPECT_TRUE(Take().empty());
  Events::GamePauseRequested.Call();
  // A repeated request changes nothing and raises no second GamePaused.
  Events::GamePauseRequested.Call();  // already paused
  EXPECT_TRUE(GameManager::IsGamePaused());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Events::GameResumeRequested.Call();
  EXPECT_FALSE(GameManager::IsGamePaused());
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"GamePaused", "GameResumed"}));

  Events::PlayerDied.Call();
  // Only the first death finishes the game; the second must not announce it again.
  Events::PlayerDied.Call();
  EXPECT_TRUE(GameManager::IsGameFinished());
  Events::GamePauseRequested.Call();  // finished: ignored
  EXPECT_FALSE(GameManager::IsGamePaused());
  // Finishing does not stop time, and the ignored pause request has not stopped it either.
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"GameFinished"}));

  // A new manager starts the game afresh.
  engine::DestroyImmediate(manager->gameObject());
  // The state is read through static functions and would outlast the old manager, so a new one has
  // to reset it.
  manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  EXPECT_FALSE(GameManager::IsGameFinished());
}

TEST_F(GameManagerTest, ReplayReloadsTheSceneFromAnyState) {
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Sample", &error)) << error;
  // Loading the scene has taken the manager from the set-up with it, so the test needs a new one
  // in the loaded scene.
  manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  rt.Tick();
  engine::Scene* before = &engine::SceneManager::GetActiveScene();
  // Starting from a pause makes the check of the time scale meaningful: the replay has to bring it
  // back from 0 to 1.
  Events::GamePauseRequested.Call();
  Take();
  Events::GameReplayRequested.Call();
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  // Both events are raised within the request itself, before any frame has run.
  EXPECT_EQ(Take(), (std::vector<std::string>{"GameReplay", "SceneUnload"}));
  // A Ref turns false when its object is destroyed, which a raw pointer could not show.
  engine::Ref<GameManager> old = manager;
  // The reload takes some frames. The loop ends as soon as the old manager is gone and gives up
  // after 120.
  for (int i = 0; i < 120 && old; ++i) rt.Tick();
  EXPECT_FALSE(old) << "the scene was not reloaded";
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Sample");
  // The old address is only compared, not followed, since that scene may no longer exist.
  EXPECT_NE(&engine::SceneManager::GetActiveScene(), before);
  manager = nullptr;
}

struct ApplicationManagerTest : GameManagerTest {
  Quillet::ApplicationManager* app = nullptr;
  void SetUp() override {
    GameManagerTest::SetUp();
    // The tween set-up subscribes once for the process; that stays.
    const std::vector<size_t> before = Counts();
    // Creates the ApplicationManager that is looked up by name just below.
    Quillet::IAutoLoadable::LoadAll();
    const std::vector<size_t> after = Counts();
    // Raises the baseline by whatever the loading added, so that lasting subscriptions are not
    // taken for leaks.
    for (size_t i = 0; i < after.size(); ++i) baseline[i] += after[i] - before[i];
    engine::GameObject* go = engine::ObjectOps::Find("ApplicationManager");
    ASSERT_NE(go, nullptr);
    app = go->GetComponent<Quillet::ApplicationManager>();
    // With this on, losing the focus stops time and coming back restores it; the tests switch it
    // off where that is not wanted.
    app->isNeedToChangeTimeScale = true;
    rt.Tick();
  }
};

TEST_F(ApplicationManagerTest, ComingBackGivesBackTheTimeScaleOfBeforeTheFocusLoss) {
  struct Case {
    const char* what;
    std::function<void()> before;
    float scale;
  };
  // The last case is nearly stopped but not paused: its tiny scale must come back as it was, not
  // as 0 or 1.
  const Case cases[] = {
      {"running", [] {}, 1.0f},
      {"paused by the player", [] { Events::GamePauseRequested.Call(); }, 0.0f},
      {"stopped by the first-person pause panel", [] { engine::Time::SetTimeScale(0.00001f); }, 0.00001f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    // The desktop sends both on the way out and on the way back.
    rt.SendApplicationFocus(false);
    // The second signal must not save the scale again: it is 0 by now, and the running case would
    // come back with time standing.
    rt.SendApplicationPause(true);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    rt.RunFrames(3);
    rt.SendApplicationPause(false);
    rt.SendApplicationFocus(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), c.scale);
    // A player's pause survives the absence, and the absence must not turn into a pause for the
    // other cases.
    EXPECT_EQ(GameManager::IsGamePaused(), c.scale == 0.0f);
    // Ends the pause of the second case and is ignored in the others. The scale is then set by
    // hand, since the third case has no pause to end.
    Events::GameResumeRequested.Call();
    engine::Time::SetTimeScale(1.0f);
  }
  std::vector<std::string> raised;
  // Keeps the application events and leaves out GamePaused and GameResumed, which the second case
  // raises in between.
  for (const std::string& r : Take())
    if (r.rfind("Application", 0) == 0) raised.push_back(r);
  // Three cases with four signals each, one event per signal. Each round gives two
  // ApplicationPaused and then two ApplicationResumed, so index 3 is the last of the first round.
  EXPECT_EQ(raised.size(), 12u);
  EXPECT_EQ(raised[0], "ApplicationPaused");
  EXPECT_EQ(raised[3], "ApplicationResumed");

  // Without the setting time is left alone.
  app->isNeedToChangeTimeScale = false;
  rt.SendApplicationFocus(false);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  rt.SendApplicationFocus(true);
}

TEST_F(ApplicationManagerTest, TweensWaitWhileTheApplicationIsAway) {
  engine::GameObject* box = engine::GameObject::Create("Box");
  engine::Tweens::Move(box->transform(), {1, 0, 0}, 1.0f);
  rt.Tick();
  rt.SendApplicationFocus(false);
  app->isNeedToChangeTimeScale = false;  // only the tweens' own pause is under test
  const float x = box->transform()->position().x;
  // Half the length of the tween, so one that kept running would have moved the box visibly.
  rt.RunSeconds(0.5f);
  EXPECT_EQ(box->transform()->position().x, x);
  rt.SendApplicationFocus(true);
  // The time away does not count towards the tween; 1.1 s is enough for all of its 1 s.
  rt.RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(box->transform()->position().x, 1.0f);
}

TEST_F(ApplicationManagerTest, SurvivesSceneLoadsAndAnnouncesEachOne) {
  rt.RunFrames(3);
  EXPECT_TRUE(Take().empty()) << "the scene it started in is not announced";
  engine::Ref<Quillet::ApplicationManager> kept = app;
  // The same scene is loaded twice, so the second announcement cannot depend on a change of scene
  // name.
  for (int load = 0; load < 2; ++load) {
    engine::SceneManager::LoadScene("Sample");
    rt.RunFrames(2);
    // The manager's object outlives each load, while ordinary objects go with their scene.
    EXPECT_TRUE(kept);
    EXPECT_EQ(Take(), (std::vector<std::string>{"SceneLoaded"}));
  }
  EXPECT_EQ(engine::ObjectOps::Find("ApplicationManager scene marker"), nullptr) << "searches do not see the marker";
  // The manager from the set-up went with the first load, and the teardown must not follow the
  // stale pointer.
  manager = nullptr;
  // No scene load removes this object, so the test does it by hand before the subscribers are
  // counted.
  engine::DestroyImmediate(kept->gameObject());
}

}  // namespace
