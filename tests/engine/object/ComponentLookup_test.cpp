/*
 * Checks how components are found by type and how their updates are dispatched. The probe classes
 * form one chain, ProbeWeapon to ProbeRifle to ProbeSniper, with ProbeCrate beside it, so a lookup
 * can be asked for a base, an exact type or an interface two unrelated classes share. The tests
 * compare the pointers and the order that come back, query the type descriptions directly, and
 * read a shared log that the Update overrides fill during a tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"

using namespace engine;

namespace {

// Shared by the whole file and not reset between tests, so a test that reads it has to clear it
// first.
std::vector<std::string> updates;

// Has no ENGINE_COMPONENT and so no StaticType to compare; a lookup by it has to go through a C++
// cast.
struct IShootable {
  virtual ~IShootable() = default;
  virtual int Hit() = 0;
};

// A weapon, a rifle, a sniper rifle, and a crate that is shootable without being a weapon.
class ProbeWeapon : public Behaviour {
  ENGINE_COMPONENT(ProbeWeapon, Behaviour)
 public:
  void Update() override { updates.push_back("ProbeWeapon"); }
};
// Without an Update of its own it logs "ProbeWeapon", which the update test relies on.
class ProbeRifle : public ProbeWeapon {
  ENGINE_COMPONENT(ProbeRifle, ProbeWeapon)
};
class ProbeSniper : public ProbeRifle, public IShootable {
  ENGINE_COMPONENT(ProbeSniper, ProbeRifle)
 public:
  void Update() override { updates.push_back("ProbeSniper"); }
  int Hit() override { return 2; }
};
class ProbeCrate : public Behaviour, public IShootable {
  ENGINE_COMPONENT(ProbeCrate, Behaviour)
 public:
  int Hit() override { return 1; }
};

TEST(ComponentLookup, MatchesByTheTypeChainAndInterfacesByTheirCast) {
  Runtime rt;
  GameObject* go = GameObject::Create("Rack");
  // Added first on purpose: a ProbeWeapon lookup must skip it, while a Behaviour lookup must stop
  // at it.
  auto* crate = go->AddComponent<ProbeCrate>();
  auto* rifle = go->AddComponent<ProbeRifle>();
  auto* sniper = go->AddComponent<ProbeSniper>();
  EXPECT_EQ(go->GetComponent<ProbeWeapon>(), rifle) << "the first that is one, in component order";
  EXPECT_EQ(go->GetComponent<ProbeRifle>(), rifle);
  EXPECT_EQ(go->GetComponent<ProbeSniper>(), sniper);
  EXPECT_EQ(go->GetComponent<Behaviour>(), crate);
  EXPECT_EQ(go->GetComponent<Component>(), go->transform());
  EXPECT_EQ(go->GetComponent<Transform>(), go->transform());
  EXPECT_EQ(go->GetComponents<ProbeWeapon>(), (std::vector<ProbeWeapon*>{rifle, sniper}));
  EXPECT_EQ(go->GetComponents<IShootable>(), (std::vector<IShootable*>{crate, sniper}));
  EXPECT_EQ(go->GetComponent<IShootable>()->Hit(), 1);
  // Asking a component searches its whole object, so the crate finds the sniper beside it.
  EXPECT_EQ(crate->GetComponent<ProbeSniper>()->Hit(), 2);
  EXPECT_EQ(GameObject::Create("Empty")->GetComponent<ProbeWeapon>(), nullptr);
  const Component* constSniper = sniper;
  EXPECT_EQ(ComponentCast<ProbeRifle>(constSniper), sniper);
  EXPECT_EQ(ComponentCast<ProbeCrate>(constSniper), nullptr);
  EXPECT_EQ(ComponentCast<ProbeWeapon>(static_cast<Component*>(nullptr)), nullptr);
}

TEST(ComponentLookup, TypeChainsAnswerIsAAtAnyDepthAndForHandMadeDescriptions) {
  EXPECT_TRUE(ProbeSniper::StaticType().IsA(ProbeSniper::StaticType()));
  EXPECT_TRUE(ProbeSniper::StaticType().IsA(ProbeWeapon::StaticType()));
  EXPECT_TRUE(ProbeSniper::StaticType().IsA(Component::StaticType()));
  EXPECT_FALSE(ProbeWeapon::StaticType().IsA(ProbeSniper::StaticType()));
  EXPECT_FALSE(ProbeCrate::StaticType().IsA(ProbeWeapon::StaticType()));
  EXPECT_FALSE(Component::StaticType().IsA(Behaviour::StaticType()));
  // Descriptions whose base was set by hand are walked instead.
  TypeInfo loose;
  loose.base = &ProbeRifle::StaticType();
  EXPECT_TRUE(loose.IsA(ProbeWeapon::StaticType()));
  EXPECT_FALSE(ProbeWeapon::StaticType().IsA(loose));
  TypeInfo below;
  // Gives the chain below, loose, ProbeRifle, ProbeWeapon, Behaviour, so the answers must come
  // through two hand-made links.
  below.SetBase(&loose);
  EXPECT_TRUE(below.IsA(loose));
  EXPECT_TRUE(below.IsA(Behaviour::StaticType()));
  EXPECT_FALSE(below.IsA(ProbeCrate::StaticType()));
}

TEST(ComponentLookup, EachBehaviourGetsItsOwnUpdate) {
  Runtime rt;
  GameObject* go = GameObject::Create("Rack");
  go->AddComponent<ProbeWeapon>();
  go->AddComponent<ProbeRifle>();  // inherits ProbeWeapon's
  go->AddComponent<ProbeSniper>();
  rt.Tick();
  // Drops what the first tick logged, leaving exactly one frame to compare.
  updates.clear();
  rt.Tick();
  EXPECT_EQ(updates, (std::vector<std::string>{"ProbeWeapon", "ProbeWeapon", "ProbeSniper"}));
}

}  // namespace

ENGINE_REGISTER(ProbeWeapon) {}
ENGINE_REGISTER(ProbeRifle) {}
ENGINE_REGISTER(ProbeSniper) {}
ENGINE_REGISTER(ProbeCrate) {}
