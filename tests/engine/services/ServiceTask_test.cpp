/*
 * Follows a ServiceTask from pending to its single outcome and checks where the code waiting for
 * it runs. A plain continuation runs on the thread that ends the task, a main-thread one in the
 * next Tick, and a coroutine resumes while frames run. Copies of a task share one state, which
 * lets another thread end it through a copy.
 */
#include "engine/services/ServiceTask.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace servicestest {

class TaskWaiter : public engine::Behaviour {
  ENGINE_COMPONENT(TaskWaiter, engine::Behaviour)
 public:
  engine::ServiceTask<int> task;
  int got = -1;
  void Start() override { StartCoroutine(WaitForIt()); }
  engine::Routine WaitForIt() {
    co_await task.Wait();
    got = task.result();
  }
};
ENGINE_REGISTER_NS(servicestest, TaskWaiter) {}

}  // namespace servicestest

namespace engine {
namespace {

TEST(ServiceTask, TheFirstOutcomeWins) {
  ServiceTask<int> a;
  EXPECT_FALSE(a.isDone());
  a.SetResult(3);
  a.SetError("late");
  a.SetCanceled();
  EXPECT_TRUE(a.isCompleted());
  EXPECT_EQ(a.result(), 3);
  EXPECT_EQ(a.error(), "");

  ServiceTask<int> b;
  b.SetError("no network");
  b.SetResult(4);
  EXPECT_TRUE(b.isFaulted());
  // A faulted task still answers result(), with 0 for an int, so callers have to look at the state
  // first.
  EXPECT_EQ(b.result(), 0);
  EXPECT_EQ(b.error(), "no network");
}

TEST(ServiceTask, ContinuationsRunWhereTheTaskEndsOrAtOnceWhenItHas) {
  ServiceTask<int> task;
  std::thread::id ranOn;
  int seen = 0;
  task.ContinueWith([&](const ServiceTask<int>& t) {
    ranOn = std::this_thread::get_id();
    seen = t.result();
  });
  std::thread sdk([&] { task.SetResult(9); });
  // The id is read before the join, since a joined std::thread reports the empty id.
  const std::thread::id sdkId = sdk.get_id();
  sdk.join();
  EXPECT_EQ(ranOn, sdkId);
  EXPECT_EQ(seen, 9);

  bool late = false;
  task.ContinueWith([&](const ServiceTask<int>&) { late = true; });
  EXPECT_TRUE(late) << "a continuation added after the end runs at once";
}

TEST(ServiceTask, MainThreadContinuationsRunAtTheStartOfTheNextFrame) {
  Runtime rt;
  rt.Tick();
  ServiceTask<std::string> task;
  std::thread::id ranOn;
  int frame = -1;
  task.ContinueWithOnMainThreadUnowned([&](const ServiceTask<std::string>& t) {
    ranOn = std::this_thread::get_id();
    frame = Time::frameCount();
    EXPECT_EQ(t.result(), "fetched");
  });
  std::thread sdk([&] { task.SetResult("fetched"); });
  sdk.join();
  const int endedIn = Time::frameCount();
  // The task has ended, but its continuation is still queued: nothing has run it until the next
  // Tick.
  EXPECT_EQ(frame, -1);
  rt.Tick();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_EQ(frame, endedIn + 1);
}

TEST(ServiceTask, ARoutineAwaitsATask) {
  Runtime rt;
  auto* w = GameObject::Create("Waiter")->AddComponent<servicestest::TaskWaiter>();
  rt.RunFrames(3);
  EXPECT_EQ(w->got, -1);
  // The lambda holds a copy of the task, and setting the result there wakes the coroutine awaiting
  // the component's own copy.
  std::thread sdk([task = w->task] { task.SetResult(42); });
  sdk.join();
  rt.RunFrames(2);
  EXPECT_EQ(w->got, 42);
}

}  // namespace
}  // namespace engine
