// The one way an SDK callback may touch game state: posted from the SDK's thread to the
// main-thread queue, it runs on the main thread at the start of the next frame.
#include <gtest/gtest.h>

#include <atomic>

#include "EventLog.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/Services.h"
#include "engine/services/ServiceTask.h"
#include "engine/services/SimulatedAds.h"

namespace servicestest {

// Game state an ad callback wants to change, and when it did.
class AdListener : public engine::Behaviour {
  ENGINE_COMPONENT(AdListener, engine::Behaviour)
 public:
  int updates = 0;
  bool loaded = false;
  int loadedFrame = -1;
  int updatesWhenLoaded = -1;
  std::thread::id loadedOn;
  void Update() override { ++updates; }
  void OnAdLoaded() {
    loaded = true;
    loadedFrame = engine::Time::frameCount();
    updatesWhenLoaded = updates;
    loadedOn = std::this_thread::get_id();
  }
};
ENGINE_REGISTER_NS(servicestest, AdListener) {}

}  // namespace servicestest

namespace engine {
namespace {

SimulatedAdsSettings QuickHandOffAds() {
  SimulatedAdsSettings s;
  s.initDelaySeconds = s.loadDelaySeconds = 0.01f;
  return s;
}

TEST(MainThreadHandOff, ACallbackFromTheSdkThreadRunsOnTheMainThreadInTheNextFrame) {
  Runtime rt;
  AdOverlay::Clear();
  Services::Get().SetAds(std::make_shared<SimulatedAds>(QuickHandOffAds()));
  auto* go = GameObject::Create("AdManager");
  auto* listener = go->AddComponent<servicestest::AdListener>();
  rt.Tick();

  std::atomic<bool> delivered{false};
  std::thread::id sdkThread;
  Ref<servicestest::AdListener> target(listener);
  auto ad = Services::Get().ads().CreateInterstitial("unit-interstitial");
  ad->OnAdLoaded = [&, target] {
    sdkThread = std::this_thread::get_id();
    MainThreadQueue::Post(target, [target] { target->OnAdLoaded(); });
    delivered = true;
  };
  ad->LoadAd({});
  ASSERT_TRUE(testutil::WaitFor([&] { return delivered.load(); }));

  const int postedInFrame = Time::frameCount();
  const int updatesSoFar = listener->updates;
  EXPECT_NE(sdkThread, std::this_thread::get_id()) << "the SDK calls back on its own thread";
  EXPECT_FALSE(listener->loaded) << "nothing touches game state until the main thread runs it";

  rt.Tick();
  EXPECT_TRUE(listener->loaded);
  EXPECT_EQ(listener->loadedOn, std::this_thread::get_id());
  EXPECT_EQ(listener->loadedFrame, postedInFrame + 1);
  EXPECT_EQ(listener->updatesWhenLoaded, updatesSoFar) << "it runs before that frame's Update";
}

// Work owned by a behaviour that died after posting is dropped: the continuation (which holds
// the raw behaviour, as a captured `this` does) never runs on freed memory.
TEST(MainThreadHandOff, WorkOwnedByADestroyedBehaviourIsDropped) {
  Runtime rt;
  AdOverlay::Clear();
  Services::Get().SetAds(std::make_shared<SimulatedAds>(QuickHandOffAds()));
  auto* go = GameObject::Create("AdManager");
  auto* listener = go->AddComponent<servicestest::AdListener>();
  Ref<servicestest::AdListener> owner(listener);
  std::atomic<bool> delivered{false};
  std::atomic<bool> ran{false};
  auto ad = Services::Get().ads().CreateRewarded("unit-rewarded");
  ad->OnAdLoaded = [&, owner] {
    MainThreadQueue::Post(owner, [&ran, listener] {
      ran = true;
      listener->OnAdLoaded();
    });
    delivered = true;
  };
  ad->LoadAd({});
  ASSERT_TRUE(testutil::WaitFor([&] { return delivered.load(); }));
  ObjectOps::DestroyImmediate(go);
  rt.Tick();
  EXPECT_FALSE(ran);
  EXPECT_EQ(MainThreadQueue::Pending(), 0u) << "dropped, not kept for later";
}

// The owner is checked as each piece of work comes up: work that destroys an object drops that
// object's later work of the same drain, a task continuation's owner included.
TEST(MainThreadHandOff, OwnersAreCheckedAsEachPieceComesUp) {
  Runtime rt;
  auto* a = GameObject::Create("A")->AddComponent<servicestest::AdListener>();
  auto* b = GameObject::Create("B")->AddComponent<servicestest::AdListener>();
  std::vector<std::string> ran;
  ServiceTask<int> task;
  task.ContinueWithOnMainThread(Ref<Object>(b), [&ran, b](const ServiceTask<int>&) {
    ran.push_back("task");
    b->OnAdLoaded();
  });
  const Ref<Object> ownerA(a), none(nullptr);
  std::thread sdk([&] {
    MainThreadQueue::Post(ownerA, [&ran, b] {
      ran.push_back("a kills b");
      ObjectOps::DestroyImmediate(b->gameObject());
    });
    task.SetResult(1);
    MainThreadQueue::Post(none, [&ran] { ran.push_back("null owner"); });
    MainThreadQueue::PostUnowned([&ran] { ran.push_back("unowned"); });
  });
  sdk.join();
  rt.Tick();
  EXPECT_EQ(ran, (std::vector<std::string>{"a kills b", "unowned"}));
}

}  // namespace
}  // namespace engine
