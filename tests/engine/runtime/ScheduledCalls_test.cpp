#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"

namespace {

std::vector<std::string> calls;
class Caller;
// What a call does after noting itself (kept outside the behaviour, which a call may destroy).
std::function<void(Caller&, const std::string&)> then;

// Notes "<object>.<method>" for each call and then does what the test asks of that method.
class Caller : public engine::Behaviour {
  ENGINE_COMPONENT(Caller, engine::Behaviour)

 public:
  void A() { Run("A"); }
  void B() { Run("B"); }
  void C() { Run("C"); }
  void Tick() { Run("Tick"); }

 private:
  void Run(const std::string& method) {
    calls.push_back(gameObject()->name + "." + method);
    if (then) then(*this, method);
  }
};

class ScheduledCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    one = engine::GameObject::Create("One")->AddComponent<Caller>();
    two = engine::GameObject::Create("Two")->AddComponent<Caller>();
    rt.Tick();
    calls.clear();
    then = nullptr;
  }
  void TearDown() override { then = nullptr; }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  engine::Runtime rt;
  Caller* one = nullptr;
  Caller* two = nullptr;
};

TEST_F(ScheduledCalls, DueCallsRunByDueTimeThenByWhenScheduledAndARepeatCatchesUpOnePerFrame) {
  one->Invoke("A", 0.3f);
  two->Invoke("B", 0.1f);
  one->Invoke(&Caller::C, 0.1f);
  two->InvokeRepeating(&Caller::Tick, 0.0f, 0.1f);
  two->Invoke("A", 0.1f);
  rt.Tick(0.3f);  // everything is due; the repeat three times over, but it runs once a frame
  EXPECT_EQ(Take(), (std::vector<std::string>{"Two.Tick", "Two.B", "One.C", "Two.A", "One.A"}));
  rt.Tick(0.0f);  // no time passes: the repeat still owes its next runs
  EXPECT_EQ(Take(), (std::vector<std::string>{"Two.Tick"}));
  EXPECT_TRUE(two->IsInvoking(&Caller::Tick));
  EXPECT_FALSE(two->IsInvoking("Tick"));  // scheduled by member, not by name
  EXPECT_FALSE(one->IsInvoking());
}

TEST_F(ScheduledCalls, CallsMadeDuringAPassSeeItsOrder) {
  bool insideOneShot = true, insideRepeat = false;
  then = [&](Caller& self, const std::string& m) {
    if (m == "A") {
      insideOneShot = self.IsInvoking("A");
      self.Invoke("C", 0.0f);   // due at once, but it waits for the next pass
      two->CancelInvoke("B");   // later in this pass: it does not run
    }
    if (m == "Tick") {
      insideRepeat = self.IsInvoking("Tick");
      self.CancelInvoke("Tick");  // a repeat that stops itself runs this once
    }
  };
  one->Invoke("A", 0.05f);
  two->Invoke("B", 0.1f);
  one->InvokeRepeating("Tick", 0.1f, 0.01f);
  rt.Tick(0.2f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"One.A", "One.Tick"}));
  EXPECT_FALSE(insideOneShot);
  EXPECT_TRUE(insideRepeat);
  rt.Tick(0.0f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"One.C"}));
  rt.Tick(1.0f);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(one->IsInvoking());
  EXPECT_FALSE(two->IsInvoking());
}

TEST_F(ScheduledCalls, AnOwnerDestroyedByItsOwnCallLosesTheRestOfItsCalls) {
  then = [](Caller& self, const std::string& m) {
    if (m == "A") engine::ObjectOps::DestroyImmediate(self.gameObject());
  };
  one->InvokeRepeating("A", 0.1f, 0.1f);
  one->Invoke("B", 0.1f);
  two->Invoke("B", 0.1f);
  rt.Tick(0.2f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"One.A", "Two.B"}));
  // A new behaviour may take the dead one's address; it starts with no calls.
  auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<Caller>();
  EXPECT_FALSE(fresh->IsInvoking());
  rt.Tick(1.0f);
  EXPECT_TRUE(Take().empty());
}

TEST_F(ScheduledCalls, ManyCancelledCallsLeaveTheLiveOnesInOrder) {
  // Far calls cancelled in bulk leave queue entries behind, which are swept on the way.
  for (int round = 0; round < 20; ++round) {
    for (int i = 0; i < 50; ++i) one->Invoke(i % 2 ? "A" : "B", 100.0f + static_cast<float>(i));
    one->CancelInvoke();
  }
  one->Invoke("C", 0.1f);
  for (int i = 0; i < 30; ++i) two->Invoke("A", 100.0f);
  two->CancelInvoke("A");
  two->Invoke("B", 0.05f);
  EXPECT_TRUE(one->IsInvoking("C"));
  EXPECT_FALSE(one->IsInvoking("A"));
  EXPECT_FALSE(two->IsInvoking("A"));
  rt.Tick(0.2f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Two.B", "One.C"}));
  for (int i = 0; i < 480; ++i) rt.Tick(0.3333f);  // past every cancelled due time
  EXPECT_TRUE(Take().empty());
}

}  // namespace

ENGINE_REGISTER(Caller) {
  t.Method("A", &Caller::A).Method("B", &Caller::B).Method("C", &Caller::C).Method("Tick", &Caller::Tick);
}
