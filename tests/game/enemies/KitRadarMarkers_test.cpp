/*
 * Runs the same marker tests for kit soldiers and kit zombies. A MarkerKind supplies the functions
 * that build an enemy, kill it and count the listeners of its death event, so the test bodies need
 * not know which kind they handle. What is on the radar is read from one list shared by all
 * markers, which has to follow waking, switching off, death and destruction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>

#include "KitEnemyFixture.h"
#include "engine/object/ObjectOps.h"
#include "game/core/Events.h"
#include "game/enemies/EnemyRadarableObject.h"
#include "game/enemies/ZombieRadarableObject.h"

namespace kittest {

using Brannoc::RadarableObject;

// One kind of kit enemy with its radar marker.
struct MarkerKind {
  const char* name;
  // A switched-off enemy at `position` carrying its marker.
  std::function<RadarableObject*(KitEnemyTest&, const engine::Vector3&)> make;
  std::function<void(RadarableObject*)> kill;
  // Counts the listeners on the death event of this kind, which shows whether a marker has signed
  // on or off.
  std::function<size_t()> killedSubscribers;
};

// GoogleTest finds this by argument lookup and uses it to print the parameter; otherwise it would
// dump the struct's bytes.
void PrintTo(const MarkerKind& kind, std::ostream* os) { *os << kind.name; }

const MarkerKind kMarkerKinds[] = {
    {"Soldier",
     [](KitEnemyTest& t, const engine::Vector3& p) -> RadarableObject* {
       // Hands back the marker and not the enemy, since both kinds share that base type. The kill
       // function finds the enemy again on the same object.
       return t.Soldier(p)->gameObject()->AddComponent<Brannoc::EnemyRadarableObject>();
     },
     [](RadarableObject* m) { m->GetComponent<Brannoc::EnemyBehaviour>()->OnGrenadeHit(nullptr); },
     [] { return Quillet::Core::Events::EnemyKilled.SubscriberCount(); }},
    {"Zombie",
     [](KitEnemyTest& t, const engine::Vector3& p) -> RadarableObject* {
       return t.KitZombie(p)->gameObject()->AddComponent<Brannoc::ZombieRadarableObject>();
     },
     [](RadarableObject* m) { m->GetComponent<Brannoc::ZombieBehaviour>()->OnGrenadeHit(nullptr); },
     [] { return Quillet::Core::Events::ZobmieKilled.SubscriberCount(); }},
};

class KitRadarMarkerTest : public KitEnemyTest, public ::testing::WithParamInterface<MarkerKind> {
 public:
  static bool OnRadar(const RadarableObject* m) {
    const auto& all = RadarableObject::Markers();
    return std::find(all.begin(), all.end(), m) != all.end();
  }
};

TEST_P(KitRadarMarkerTest, MarkerComesWithTheEnemyAndGoesOnlyWithItsOwnDeath) {
  const MarkerKind& kind = GetParam();
  // The player stands far behind the enemies, which face +z, so they have no one to fight during
  // the test.
  KitPlayer({0, 0, -200});
  RadarableObject* a = kind.make(*this, {0, 0, 100});
  RadarableObject* b = kind.make(*this, {5, 0, 100});
  EXPECT_TRUE(RadarableObject::Markers().empty()) << "a sleeping enemy is not on the radar";
  Wake(a);
  Wake(b);
  EXPECT_TRUE(OnRadar(a) && OnRadar(b));
  Frames(1);  // the enemies start
  EXPECT_EQ(RadarableObject::Markers().size(), 2u);

  kind.kill(b);
  EXPECT_TRUE(OnRadar(a)) << "another enemy's death leaves this marker alone";
  EXPECT_FALSE(OnRadar(b));
  kind.kill(a);
  EXPECT_TRUE(RadarableObject::Markers().empty());

  // A dead enemy's marker stays off even when its body is switched off and on.
  a->gameObject()->SetActive(false);
  a->gameObject()->SetActive(true);
  EXPECT_FALSE(OnRadar(a));
}

TEST_P(KitRadarMarkerTest, SwitchedOffEnemyLeavesTheRadarUntilSwitchedOn) {
  const MarkerKind& kind = GetParam();
  KitPlayer({0, 0, -200});
  RadarableObject* m = kind.make(*this, {0, 0, 100});
  Wake(m);
  m->gameObject()->SetActive(false);
  EXPECT_FALSE(OnRadar(m));
  m->gameObject()->SetActive(true);
  EXPECT_TRUE(OnRadar(m));
  // Waking and switching on again must not enter the same marker twice.
  EXPECT_EQ(RadarableObject::Markers().size(), 1u) << "once per marker";
}

TEST_P(KitRadarMarkerTest, DestroyedMarkerStopsListening) {
  const MarkerKind& kind = GetParam();
  KitPlayer({0, 0, -200});
  // The fixture's own kill counter is already subscribed, so the test compares with this number
  // and not with 0.
  const size_t before = kind.killedSubscribers();
  RadarableObject* m = kind.make(*this, {0, 0, 100});
  Wake(m);
  EXPECT_EQ(kind.killedSubscribers(), before + 1);
  engine::GameObject* body = m->gameObject();
  engine::Destroy(m);
  // Destroy takes effect at the end of the frame, so the marker is gone only after this tick.
  rt->Tick();
  EXPECT_EQ(kind.killedSubscribers(), before);
  EXPECT_TRUE(RadarableObject::Markers().empty());
  // The enemy outlives its marker; its death must not reach the freed one.
  if (auto* e = body->GetComponent<Brannoc::EnemyBehaviour>()) e->OnGrenadeHit(nullptr);
  // The body carries just one of the two behaviours, so one of these lines does nothing, and the
  // sum of both counters must be 1.
  if (auto* z = body->GetComponent<Brannoc::ZombieBehaviour>()) z->OnGrenadeHit(nullptr);
  EXPECT_EQ(enemyKilled + zombieKilled, 1);

  // Tearing the whole scene down empties the radar too.
  Wake(kind.make(*this, {0, 0, 100}));
  EXPECT_EQ(RadarableObject::Markers().size(), 1u);
  Fresh();
  EXPECT_TRUE(RadarableObject::Markers().empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, KitRadarMarkerTest, ::testing::ValuesIn(kMarkerKinds),
                         [](const ::testing::TestParamInfo<MarkerKind>& info) { return std::string(info.param.name); });

}  // namespace kittest
