/*
 * Checks how the projectile pool hands bullets out and takes them back. The fixture registers one
 * pool of two bullets under the tag "Bullet", and the tests compare the queue's length with the
 * bullets they have taken. SpawnFromPool takes a bullet out of the queue, while AddBackToQueue, or
 * a projectile's own ReturnToPool, puts it back. Each test gets a fresh fixture, so it starts with
 * both bullets queued.
 */
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/fps/ProjectilesPooler.h"
#include "game/fps/WeaponProjectile.h"

namespace fpstest {
namespace {

struct PoolTest : ::testing::Test {
  engine::Runtime rt;
  Korvane::ProjectilesPooler* pooler = nullptr;

  void SetUp() override {
    engine::Log::Clear();
    engine::GameObject* bullet = engine::GameObject::Create("BulletTemplate");
    bullet->AddComponent<engine::Rigidbody>()->useGravity = false;
    bullet->AddComponent<engine::SphereCollider>()->radius = 0.05f;
    bullet->AddComponent<Korvane::WeaponProjectile>();
    bullet->SetActive(false);
    pooler = engine::GameObject::Create("Pooler")->AddComponent<Korvane::ProjectilesPooler>();
    pooler->projectilePool.push_back({"Bullet", bullet, 2});
    // The pool is registered after the component is added, and this frame lets the pooler fill its
    // queue before a test reads it.
    rt.Tick();
  }
  size_t Queued() { return pooler->PoolDictionary["Bullet"].size(); }
  // Each spawn somewhere else, so two bullets out at once do not touch.
  engine::GameObject* Spawn() {
    // Spawns land at z = 10, 20, 30 and so on, far apart for bullets of radius 0.05.
    spawned_ += 1.0f;
    return pooler->SpawnFromPool("Bullet", {0, 5, 10.0f * spawned_}, engine::Quaternion::identity());
  }
  float spawned_ = 0.0f;
};

TEST_F(PoolTest, PoolsAreMadeSwitchedOffUnderThePooler) {
  ASSERT_EQ(Queued(), 2u);
  for (auto& ref : pooler->PoolDictionary["Bullet"]) {
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(ref->transform()->parent(), pooler->transform());
  }
  engine::GameObject* b = pooler->SpawnFromPool("Bullet", {1, 2, 3}, engine::Quaternion::Euler(0, 90, 0));
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->activeSelf());
  EXPECT_LT(engine::Vector3::Distance(b->transform()->position(), {1, 2, 3}), 1e-5f);
  EXPECT_LT(engine::Quaternion::Angle(b->transform()->rotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(PoolTest, UnknownTagAndEmptyQueueGiveNothing) {
  EXPECT_EQ(pooler->SpawnFromPool("Rocket", {}, engine::Quaternion::identity()), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Nothing found"));
  ASSERT_NE(Spawn(), nullptr);
  ASSERT_NE(Spawn(), nullptr);
  EXPECT_EQ(Spawn(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Pool Empty"));
}

// With one bullet out the queue holds 1, and the first return makes it 2. A second entry for the
// same bullet would make it 3, and the third spawn would then hand out a bullet already in use.
TEST_F(PoolTest, AnObjectIsNeverQueuedTwice) {
  engine::GameObject* b = Spawn();
  pooler->AddBackToQueue(b, "Bullet");
  pooler->AddBackToQueue(b, "Bullet");
  EXPECT_EQ(Queued(), 2u);
  ASSERT_NE(Spawn(), nullptr);
  ASSERT_NE(Spawn(), nullptr);
  EXPECT_EQ(Spawn(), nullptr);  // two objects, two spawns
}

TEST_F(PoolTest, MissingPoolTagLogsAndSwitchesTheObjectOff) {
  engine::GameObject* b = Spawn();
  pooler->AddBackToQueue(b, "Rocket");
  EXPECT_FALSE(b->activeSelf());
  EXPECT_TRUE(engine::Log::Contains("Nothing found: no pool tagged \"Rocket\""));
  // The bullet is switched off but joins no queue, so only the other one is left.
  EXPECT_EQ(Queued(), 1u);
}

TEST_F(PoolTest, StaleReturnOfAnEarlierFlightDoesNothing) {
  engine::GameObject* b = Spawn();
  auto* projectile = b->GetComponent<Korvane::WeaponProjectile>();
  projectile->Initialize(0.0f, {}, nullptr);  // first flight: its return is due 5 s later
  rt.RunSeconds(1.0f);
  projectile->ReturnToPool();  // an early hit
  EXPECT_FALSE(b->activeSelf());
  rt.RunSeconds(2.0f);

  ASSERT_NE(Spawn(), nullptr);  // the other bullet
  // The queue is first in, first out: b went back behind the bullet that was never used, so it
  // comes out second.
  ASSERT_EQ(Spawn(), b);
  projectile->Initialize(0.0f, {}, nullptr);  // second flight, 3 s in: due 5 s later
  rt.RunSeconds(3.0f);                        // past the first flight's timer
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(projectile->inFlight());
  EXPECT_EQ(Queued(), 0u);
  // Now 8.5 s in, past the second return due at 8 s. The count ends at 1 because the other bullet
  // was spawned without Initialize and stays out.
  rt.RunSeconds(2.5f);  // past the second flight's timer
  EXPECT_FALSE(b->activeSelf());
  EXPECT_EQ(Queued(), 1u);
}

}  // namespace
}  // namespace fpstest
