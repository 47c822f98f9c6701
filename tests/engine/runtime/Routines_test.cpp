/*
 * Checks coroutines, scheduled calls, work posted from other threads and the random source. The
 * fixture supplies a started Recorder as host, and routines and calls hang on it: they stop or are
 * lost when it is destroyed. A routine runs straight away inside StartCoroutine up to its first
 * wait, and goes on during later ticks. The counts and frame numbers in the tests follow from
 * that, so adding a tick or moving a start changes them.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "support/Recorder.h"

using engine::Routine;
using engine::Runtime;
using testsupport::Recorder;

namespace {

class Routines : public ::testing::Test {
 protected:
  // The tick gets the host's Start over and makes this frame 1. Take() before it drops entries
  // from earlier tests, and Take() after it drops the host's own start-up entries.
  void SetUp() override {
    Recorder::Take();
    host = engine::GameObject::Create("Host")->AddComponent<Recorder>();
    rt.Tick();
    Recorder::Take();
  }
  Runtime rt;
  Recorder* host = nullptr;
};

TEST_F(Routines, RunToFirstWaitAtStartAndAZeroWaitStillYieldsAFrame) {
  std::vector<int> frames;
  auto body = [&]() -> Routine {
    frames.push_back(engine::Time::frameCount());
    co_await engine::WaitForSeconds(0.0f);
    frames.push_back(engine::Time::frameCount());
    co_await engine::WaitForSeconds(-1.0f);
    frames.push_back(engine::Time::frameCount());
  };
  int start = engine::Time::frameCount();
  host->StartCoroutine(body());
  rt.RunFrames(3);
  // The first entry is made inside StartCoroutine, before any tick. Zero and negative waits both
  // cost exactly one frame.
  EXPECT_EQ(frames, (std::vector<int>{start, start + 1, start + 2}));
}

TEST_F(Routines, WaitForSecondsCountsScaledTime) {
  float resumedAt = -1;
  auto body = [&]() -> Routine {
    co_await engine::WaitForSeconds(0.5f);
    resumedAt = engine::Time::time();
  };
  float startedAt = engine::Time::time();
  host->StartCoroutine(body());
  rt.RunFrames(60);
  EXPECT_GE(resumedAt, startedAt + 0.5f);
  // The margin of 0.02 s is a little more than one frame, so resuming a whole frame late would
  // fail.
  EXPECT_LT(resumedAt, startedAt + 0.5f + 0.02f);
}

TEST_F(Routines, ConditionsEndOfFrameAndFixedStep) {
  bool flag = false;
  std::vector<std::string> order;
  auto until = [&]() -> Routine {
    co_await engine::WaitUntil([&] { return flag; });
    order.push_back("until");
  };
  auto whileRoutine = [&]() -> Routine {
    co_await engine::WaitWhile([&] { return !flag; });
    order.push_back("while");
  };
  auto end = [&]() -> Routine {
    co_await engine::WaitForEndOfFrame{};
    order.push_back("end");
  };
  auto fixed = [&]() -> Routine {
    co_await engine::WaitForFixedUpdate{};
    order.push_back(engine::Time::inFixedTimeStep() ? "fixed" : "not-fixed");
  };
  host->StartCoroutine(until());
  host->StartCoroutine(whileRoutine());
  rt.RunFrames(3);
  EXPECT_TRUE(order.empty());
  flag = true;
  host->StartCoroutine(end());
  rt.Tick();
  // Conditions are checked in the order the routines were started, and the end-of-frame wait
  // finishes after them although all three end in the same frame.
  EXPECT_EQ(order, (std::vector<std::string>{"until", "while", "end"}));
  order.clear();
  host->StartCoroutine(fixed());
  // Two frames add 0.033 s, more than one 0.02 s fixed step, so at least one step is certain to
  // come. A single frame might have none.
  rt.RunFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"fixed"}));
}

TEST_F(Routines, NestedRoutinesAndYieldedValues) {
  std::vector<std::string> order;
  auto child = [&]() -> Routine {
    order.push_back("child-start");
    // A yielded value of either type waits one frame, so the child needs two ticks and the parent
    // goes on once it ends.
    co_yield 7;
    co_yield true;
    order.push_back("child-end");
  };
  auto parent = [&]() -> Routine {
    order.push_back("parent-start");
    co_await child();
    order.push_back("parent-end");
  };
  host->StartCoroutine(parent());
  rt.RunFrames(4);
  EXPECT_EQ(order, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-end"}));

  auto producer = []() -> Routine {
    co_yield 1;
    co_yield std::string("two");
    co_yield false;
  };
  engine::Coroutine running = host->StartCoroutine(producer());
  // The first value is there before any tick. std::get also checks the type, since it throws when
  // another one is held.
  EXPECT_EQ(std::get<int>(running.Current()), 1);
  rt.Tick();
  EXPECT_EQ(std::get<std::string>(running.Current()), "two");
  rt.RunFrames(3);
  EXPECT_TRUE(running.IsDone());
  EXPECT_EQ(std::get<bool>(running.Current()), false) << "the last value stays readable";

  // Waiting on a running routine.
  bool waited = false;
  // This lambda may be a temporary because it captures nothing. The wait of 0.2 s is 12 frames: 5
  // frames are too few, 25 in total are enough.
  engine::Coroutine slow = host->StartCoroutine([]() -> Routine { co_await engine::WaitForSeconds(0.2f); }());
  auto waiter = [&]() -> Routine {  // named: a capturing lambda must outlive its routine
    co_await slow;
    waited = true;
  };
  host->StartCoroutine(waiter());
  rt.RunFrames(5);
  EXPECT_FALSE(waited);
  rt.RunFrames(20);
  EXPECT_TRUE(waited);
}

TEST_F(Routines, StopFromOutsideAndFromInsideAndOnDestroy) {
  int a = 0, b = 0;
  // The counter is passed as a parameter, so the coroutine keeps its own reference to the caller's
  // variable and one lambda serves both loops.
  auto loop = [](int& n) -> Routine {
    while (true) {
      ++n;
      co_await engine::NextFrame{};
    }
  };
  engine::Coroutine ca = host->StartCoroutine(loop(a));
  host->StartCoroutine(loop(b));
  rt.Tick();
  host->StopCoroutine(ca);
  rt.RunFrames(2);
  // a counts its start and one tick before it is stopped. b counts its start and three ticks,
  // which shows that stopping one routine leaves the other running.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
  bool after = false;
  auto stopper = [&]() -> Routine {
    host->StopAllCoroutines();  // stops itself too: the rest of the body never runs
    co_await engine::NextFrame{};
    after = true;
  };
  host->StartCoroutine(stopper());
  rt.RunFrames(2);
  EXPECT_FALSE(after);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(rt.runningRoutines(), 0u);

  host->StartCoroutine(loop(b));
  engine::Destroy(host->gameObject());
  rt.RunFrames(3);
  // b was 4; starting the loop makes it 5 and the frame in which the host is destroyed makes it 6.
  // The other two frames add nothing.
  EXPECT_EQ(b, 6) << "one more frame runs before the deferred destroy";
  EXPECT_EQ(rt.runningRoutines(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  host->gameObject()->SetActive(false);
  engine::Log::Clear();
  engine::Coroutine c = host->StartCoroutine([]() -> Routine { co_return; }());
  // A refused start still returns a handle, and it reads as finished, so code that waits for it is
  // not stuck.
  EXPECT_TRUE(c.IsDone());
  EXPECT_TRUE(engine::Log::Contains("inactive"));
}

TEST_F(Routines, ScheduledCallsByNameAndByMember) {
  host->Invoke("Ping", 0.1f);
  host->InvokeRepeating(&Recorder::Ping, 0.2f, 0.25f);
  EXPECT_TRUE(host->IsInvoking("Ping"));
  EXPECT_TRUE(host->IsInvoking(&Recorder::Ping));
  rt.RunSeconds(0.15f);
  EXPECT_EQ(Recorder::Only("Ping").size(), 1u);
  // The repeating call is still pending here, so calls made by name and calls made by member are
  // looked up separately.
  EXPECT_FALSE(host->IsInvoking("Ping"));
  rt.RunSeconds(0.6f);  // repeats at 0.2, 0.45, 0.7
  // One call by name and three repeats make 4 by 0.75 s. The next repeat would come at 0.95 s,
  // after the cancellation.
  EXPECT_EQ(Recorder::Only("Ping").size(), 4u);
  host->CancelInvoke(&Recorder::Ping);
  rt.RunSeconds(1.0f);
  EXPECT_EQ(Recorder::Only("Ping").size(), 4u);
  EXPECT_FALSE(host->IsInvoking());

  // Disabled behaviours keep their calls; destroyed ones lose them.
  host->Invoke("Ping", 0.1f);
  host->SetEnabled(false);
  Recorder::Take();
  rt.RunSeconds(0.2f);
  EXPECT_EQ(Recorder::Only("Ping").size(), 1u);
  host->Invoke("Ping", 0.1f);
  // The host goes at the end of the next frame, long before the 0.1 s are up, so the call is
  // dropped with it.
  engine::Destroy(host->gameObject());
  Recorder::Take();
  rt.RunSeconds(0.3f);
  EXPECT_TRUE(Recorder::Only("Ping").empty());

  engine::Log::Clear();
  auto* other = engine::GameObject::Create("O")->AddComponent<Recorder>();
  other->Invoke("NoSuchMethod", 0.1f);
  // The unknown name is reported by Invoke itself; no frame has run since.
  EXPECT_TRUE(engine::Log::Contains("Trying to Invoke method: Recorder.NoSuchMethod couldn't be called."));
}

TEST_F(Routines, ScheduledCallsRunInDueOrder) {
  // Scheduled first but due last, so the order of the calls cannot come from the order of
  // scheduling.
  host->Invoke("Ping", 0.3f);
  host->Invoke(&Recorder::Awake, 0.1f);  // any member works
  rt.RunSeconds(0.5f);
  auto e = Recorder::Take();
  auto awake = std::find(e.begin(), e.end(), "Host.Awake");
  auto ping = std::find(e.begin(), e.end(), "Host.Ping");
  // Both must be found before they are compared: with Ping missing, its iterator would be the end
  // and the comparison would still pass.
  ASSERT_NE(awake, e.end());
  ASSERT_NE(ping, e.end());
  EXPECT_LT(awake, ping);
}

TEST(MainThread, WorkPostedFromAnotherThreadRunsAtTheNextFrame) {
  Runtime rt;
  rt.Tick();
  std::thread::id mainId = std::this_thread::get_id();
  std::thread::id ranOn;
  int ranAtFrame = -1;
  std::thread worker([&] {
    engine::MainThreadQueue::PostUnowned([&] {
      ranOn = std::this_thread::get_id();
      ranAtFrame = engine::Time::frameCount();
    });
  });
  // Joining makes sure the work has been posted, and that the other thread no longer uses these
  // locals. The frame number is still -1 because posting only queues the work.
  worker.join();
  EXPECT_EQ(ranAtFrame, -1);
  rt.Tick();
  EXPECT_EQ(ranOn, mainId);
  EXPECT_EQ(ranAtFrame, 2);
}

TEST(RandomSource, SeededRangesAndBounds) {
  engine::Random a(42), b(42), c(43);
  std::vector<int> xa, xb, xc;
  for (int i = 0; i < 50; ++i) {
    xa.push_back(a.Range(0, 1000));
    xb.push_back(b.Range(0, 1000));
    xc.push_back(c.Range(0, 1000));
  }
  EXPECT_EQ(xa, xb);
  // Equal seeds repeat the same sequence, while the neighbouring seed 43 gives a different one.
  EXPECT_NE(xa, xc);
  engine::Random r(7);
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 10000; ++i) {
    // Whole-number ranges leave out the upper bound, so 2 to 5 yields 2, 3 or 4, and over 10000
    // draws both ends must turn up. For floats the upper bound itself is accepted.
    int v = r.Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    sawLow |= v == 2;
    sawHigh |= v == 4;
    float f = r.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 3), 5);
  // The second option is the seed that the shared generator takes on when the Runtime is
  // constructed.
  Runtime rt(Runtime::Options{1.0f / 60.0f, 99});
  EXPECT_EQ(engine::Random::Shared().seed(), 99u);
}

}  // namespace
