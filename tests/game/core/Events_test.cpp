/*
 * Pins down how Event treats its subscribers: the order of calls, changes made during a call,
 * duplicates, and objects that die while subscribed. Listener objects write every call into one
 * static list, which the fixture clears before each test and Take empties after each step.
 * Callbacks are built afresh wherever they are needed, so removal depends on two of them being
 * equal by object and method. The final test looks at the game's own hub of events instead of a
 * local one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Events.h"

namespace coretest {

// A subscriber that notes each call as "<name>.<method>".
class Listener : public engine::Behaviour {
  ENGINE_COMPONENT(Listener, engine::Behaviour)
 public:
  static std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
  }
  Quillet::Core::Event<>* event = nullptr;  // for the ones that act on the event while called
  Listener* other = nullptr;

  void Hear() { Calls().push_back(name() + ".Hear"); }
  void HearValue(int v) { Calls().push_back(name() + ".HearValue " + std::to_string(v)); }
  // Removes itself from the event that is calling it. The event field must be set first, since it
  // is used unchecked.
  void Leave() {
    Calls().push_back(name() + ".Leave");
    *event -= Quillet::Core::Callback<>(this, &Listener::Leave);
  }
  // Adds another listener to the event that is calling it; both pointer fields must be set first.
  void Invite() {
    Calls().push_back(name() + ".Invite");
    *event += Quillet::Core::Callback<>(other, &Listener::Hear);
  }
};

}  // namespace coretest

ENGINE_REGISTER_NS(coretest, Listener) {}

namespace {

using coretest::Listener;
using Quillet::Core::Callback;
using Quillet::Core::Event;
using Quillet::Core::Events;

struct EventTest : ::testing::Test {
  engine::Runtime rt;
  // The name turns up in the log lines that the tests search for.
  Event<> event{"Test"};

  void SetUp() override {
    engine::Log::Clear();
    Listener::Calls().clear();
  }
  Listener* Make(const std::string& name) { return engine::GameObject::Create(name)->AddComponent<Listener>(); }
  static Callback<> Hear(Listener* l) { return Callback<>(l, &Listener::Hear); }
  std::vector<std::string> Take() { return std::exchange(Listener::Calls(), {}); }
};

TEST_F(EventTest, CallRunsSubscribersLastToFirst) {
  Listener *a = Make("A"), *b = Make("B"), *c = Make("C");
  event += Hear(a);
  event += Hear(b);
  event += Hear(c);
  event.Call();
  EXPECT_EQ(Take(), (std::vector<std::string>{"C.Hear", "B.Hear", "A.Hear"}));

  Event<int> valued{"Valued"};
  valued += Callback<int>(a, &Listener::HearValue);
  valued += Callback<int>(b, &Listener::HearValue);
  valued.Call(7);
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.HearValue 7", "A.HearValue 7"}));
}

TEST_F(EventTest, SubscribersMayLeaveOrInviteDuringACall) {
  Listener *a = Make("A"), *b = Make("B"), *c = Make("C"), *d = Make("D");
  b->event = &event;
  c->event = &event;
  c->other = d;
  event += Hear(a);
  event += Callback<>(b, &Listener::Leave);
  event += Callback<>(c, &Listener::Invite);
  // The call goes C, B, A. D joins at the end of the list, behind the place where the walk began,
  // and B's removal must not make the walk skip A.
  event.Call();
  // B's leaving does not stop A; D, added during the call, waits for the next one.
  EXPECT_EQ(Take(), (std::vector<std::string>{"C.Invite", "B.Leave", "A.Hear"}));
  // Left in, this callback would subscribe D a second time during the next call.
  event -= Callback<>(c, &Listener::Invite);
  event.Call();
  EXPECT_EQ(Take(), (std::vector<std::string>{"D.Hear", "A.Hear"}));
}

TEST_F(EventTest, DuplicateSubscriptionIsLoggedAndCalledTwice) {
  Listener *a = Make("A"), *b = Make("B");
  event += Hear(a);
  event += Hear(b);
  EXPECT_FALSE(engine::Log::Contains("duplicate"));
  event += Hear(a);  // made afresh: equal by object and method
  EXPECT_EQ(engine::Log::Count("Event duplicate subscription detected: Test"), 1);
  event.Call();
  // A duplicate is reported but still added: the list is A, B, A and is called from its end.
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Hear", "B.Hear", "A.Hear"}));
  // Takes away one entry, the earliest. A, B, A becomes B, A, which is why A is still called
  // first.
  event -= Hear(a);
  event.Call();
  EXPECT_EQ(Take(), (std::vector<std::string>{"A.Hear", "B.Hear"}));
  event -= Hear(a);
  event -= Hear(a);  // absent: ignored
  event.Call();
  EXPECT_EQ(Take(), (std::vector<std::string>{"B.Hear"}));
  // Another method of the same object is another callback.
  event += Callback<>(b, &Listener::Invite);
  // Still the one report from before: the same object with a different method does not count as a
  // duplicate.
  EXPECT_EQ(engine::Log::Count("duplicate"), 1);
}

TEST_F(EventTest, ADestroyedSubscriberIsSkippedAndDroppedWithALogLine) {
  Listener *a = Make("A"), *b = Make("B"), *c = Make("C");
  event += Hear(a);
  event += Hear(b);
  event += Hear(c);
  // Destroyed without unsubscribing, so the event is left holding an entry for a dead object.
  engine::DestroyImmediate(b->gameObject());
  // A new object may take the dead one's slot; it must not pass for it.
  Listener* heir = Make("Heir");
  event -= Hear(heir);
  // Nothing matched the new object. The dead entry is still counted, because it is cleared out by
  // the next call and not by the destruction.
  ASSERT_EQ(event.SubscriberCount(), 3u);
  event.Call();
  EXPECT_EQ(Take(), (std::vector<std::string>{"C.Hear", "A.Hear"}));
  EXPECT_EQ(event.SubscriberCount(), 2u);
  EXPECT_EQ(engine::Log::Count("Event Test: dropped a subscriber destroyed without unsubscribing"), 1);
  // The entry is gone after the first call, so a second call has nothing more to report.
  event.Call();
  EXPECT_EQ(engine::Log::Count("dropped a subscriber"), 1);
}

TEST_F(EventTest, PlainFunctionsSubscribeToo) {
  // Static because a lambda that converts to a plain function pointer cannot capture locals.
  static int heard = 0;
  void (*f)() = [] { ++heard; };
  event += Callback<>(f);
  // Plain functions are compared by their address, so the same pointer counts as a duplicate, is
  // called twice and needs two removals.
  event += Callback<>(f);
  EXPECT_EQ(engine::Log::Count("duplicate"), 1);
  event.Call();
  EXPECT_EQ(heard, 2);
  event -= Callback<>(f);
  event -= Callback<>(f);
  EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(EventsHub, HasEveryEventOnceNamedAfterItsField) {
  const auto& all = Events::All();
  // Adding or removing a hub event means changing this number, and possibly the index checked at
  // the end.
  EXPECT_EQ(all.size(), 58u);
  std::set<std::string> names;
  for (const auto* e : all) names.insert(e->name);
  // The set merges equal names, so matching sizes mean that no name occurs twice.
  EXPECT_EQ(names.size(), all.size());
  EXPECT_EQ(all.front()->name, "ApplicationPaused");
  EXPECT_EQ(all.back()->name, "ZombieHeadshot");
  // The spelling is part of the check: name and field have to agree letter by letter.
  EXPECT_EQ(Events::ZobmieKilled.name, "ZobmieKilled");
  EXPECT_EQ(Events::PlayerFinishGreandeThrow.name, "PlayerFinishGreandeThrow");
  // Compares addresses, so the list must point to the hub's own events and keep their order.
  EXPECT_EQ(&Events::SwapWeaponRequested, all[19]);
}

}  // namespace
