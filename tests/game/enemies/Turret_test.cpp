#include <gtest/gtest.h>

#include <cmath>

#include "ZombieFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/enemies/Turret.h"
#include "game/enemies/TurretProjectile.h"
#include "game/fps/ProjectilesPooler.h"

namespace turrettest {

using zombietest::kPlayerLayer;

// A turret at the origin whose barrel sits 1 m up looking along +z, seeing the player's layer
// in a 60 degree cone, shooting rays at the player's layer. Built off so a case sets fields first.
class TurretTest : public zombietest::ZombieTest {
 public:
  Korvane::Turret* MakeTurret(Korvane::ShootingType type = Korvane::ShootingType::Raycast) {
    engine::GameObject* root = engine::GameObject::Create("Turret");
    root->SetActive(false);
    gunObject = engine::GameObject::Create("Gun");
    gunObject->transform()->SetParent(root->transform(), false);
    gunObject->transform()->SetLocalPosition({0, 1, 0});
    auto* turret = root->AddComponent<Korvane::Turret>();
    turret->ShootingType = type;
    turret->TurretGun = gunObject->transform();
    turret->rotationSpeed = 1.0f;
    turret->_turretAI.Angle = 60.0f;
    turret->_turretAI.targetMask = 1 << kPlayerLayer;
    turret->_turretAI.obstacleMask = 1 << zombietest::kObstacleLayer;
    turret->_shooterProperties.hitMask = (1 << kPlayerLayer) | (1 << zombietest::kObstacleLayer);
    return turret;
  }
  void Wake(Korvane::Turret* turret) { turret->gameObject()->SetActive(true); }
  float Yaw() const { return gunObject->transform()->eulerAngles().y; }
  // Degrees between the barrel's forward and the way to `point`.
  float AimError(const engine::Vector3& point) const {
    engine::Transform* gun = gunObject->transform();
    return engine::Vector3::Angle(gun->forward(), point - gun->position());
  }

  engine::GameObject* gunObject = nullptr;
};

TEST_F(TurretTest, IdleSweepsThenAimsAtThePlayerInItsCone) {
  Korvane::Turret* turret = MakeTurret();
  Wake(turret);
  Seconds(0.2f);  // 10 physics steps of 1 degree, nothing in range
  EXPECT_NEAR(Yaw(), 10.0f, 0.5f);
  EXPECT_FALSE(turret->Target);

  // Behind the barrel after the sweep (yaw 10): outside the cone, so the sweep goes on.
  Korvane::KorvaneFPSController* player = Player({0, 0, -6});
  Seconds(0.5f);
  EXPECT_FALSE(turret->Target);

  // Ahead and within range: seen at the next search, then followed 2 degrees a step.
  player->transform()->SetPosition({2, 0, 6});
  Seconds(1.0f);
  EXPECT_EQ(turret->Target.Get(), player->transform());
  EXPECT_LT(AimError(player->transform()->position()), 2.5f);
  EXPECT_LT(player->Health.currentHealth, player->Health.Health);  // fired at and hit
}

TEST_F(TurretTest, AWallHidesAndALostTargetIsFiredAtForTheCooldown) {
  Korvane::Turret* turret = MakeTurret();
  turret->rotationSpeed = 0.0f;
  Wake(turret);
  Korvane::KorvaneFPSController* player = Player({0, 0, 6});
  Seconds(0.5f);
  ASSERT_EQ(turret->Target.Get(), player->transform());

  // A wall drops between them: no longer seen, still remembered and followed for 3 s.
  Crate({0, 1, 3}, {4, 4, 0.5f});
  player->transform()->SetPosition({3, 0, 6});
  Seconds(1.5f);
  EXPECT_FALSE(turret->Target);
  EXPECT_EQ(turret->cachedTarget.Get(), player->transform());
  EXPECT_LT(AimError(player->transform()->position()), 2.5f);
  Seconds(2.0f);
  EXPECT_FALSE(turret->cachedTarget);  // forgotten after the cooldown: back to sweeping
}

TEST_F(TurretTest, TheLastVisibleColliderOfTheQueryWins) {
  Korvane::Turret* turret = MakeTurret();
  turret->rotationSpeed = 0.0f;
  Wake(turret);
  engine::GameObject* nearer = Target("Near", "Player", {0, 1, 4}, kPlayerLayer);
  engine::GameObject* farther = Target("Far", "Player", {1, 1, 8}, kPlayerLayer);
  Seconds(0.3f);
  // The overlap lists nearest first, so the farther one comes last and wins.
  EXPECT_EQ(turret->Target.Get(), farther->transform());
  (void)nearer;
}

TEST_F(TurretTest, AShotFromOutsideTheConeTurnsItToTheShooter) {
  Korvane::Turret* turret = MakeTurret();
  turret->rotationSpeed = 0.0f;
  Wake(turret);
  Korvane::KorvaneFPSController* player = Player({0, 0, -6});  // behind it
  Seconds(0.3f);
  ASSERT_FALSE(turret->Target);
  turret->_turretHealth.onDamage(10, player->transform());
  EXPECT_EQ(turret->_turretHealth.Health, 90);
  Seconds(2.0f);  // 100 steps of 2 degrees: more than the half turn
  EXPECT_LT(AimError(player->transform()->position()), 2.5f);
  EXPECT_EQ(turret->Target.Get(), player->transform());  // now in its cone, seen
}

TEST_F(TurretTest, FireRateGatesShotsAndAMissStillUsesTheInterval) {
  struct Case {
    const char* name;
    float fireRate;
    float frameTime;
    int minShots, maxShots;  // over one second of game time
  };
  const Case cases[] = {
      {"5 a second: one shot every 0.2 s (a step more at most)", 5.0f, 1.0f / 60.0f, 4, 5},
      {"0: logged, one shot a frame however many steps", 0.0f, 0.1f, 10, 10},
      {"below 0: the same", -2.0f, 0.1f, 10, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh();
    engine::Log::Clear();
    Korvane::Turret* turret = MakeTurret();
    turret->rotationSpeed = 0.0f;
    turret->_shooterProperties.fireRate = c.fireRate;
    turret->_shooterProperties.minDamage = turret->_shooterProperties.maxDamage = 1;
    Korvane::KorvaneFPSController* player = Player({0, 0, 5});
    Wake(turret);
    Seconds(0.3f);  // seen, aimed
    const int before = player->Health.currentHealth;
    const int frames = static_cast<int>(std::lround(1.0f / c.frameTime));
    for (int i = 0; i < frames; ++i) rt->Tick(c.frameTime);
    const int shots = before - player->Health.currentHealth;
    EXPECT_GE(shots, c.minShots);
    EXPECT_LE(shots, c.maxShots);
    EXPECT_EQ(engine::Log::Count("is not above 0"), c.fireRate > 0.0f ? 0 : 1);
  }
}

TEST_F(TurretTest, AMissShowsNoFlashButUsesTheInterval) {
  Korvane::Turret* turret = MakeTurret();
  turret->rotationSpeed = 0.0f;
  Korvane::TurretShooterProperties& p = turret->_shooterProperties;
  p._MuzzleFlash = engine::GameObject::Create("FlashTemplate");
  p._MuzzleFlash->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
  p.MuzzleFlashLocation = gunObject->transform();
  p.fireSound = {engine::AudioClip::Create("shot", 4410, 1, 44100)};
  Wake(turret);
  ASSERT_TRUE(p.raycastMuzzleToUse);
  ASSERT_TRUE(p.source);
  engine::GameObject* ghost = engine::GameObject::Create("Ghost");  // remembered, nothing to hit
  ghost->transform()->SetPosition({0, 1, 5});
  turret->cachedTarget = ghost->transform();
  turret->cooldownTimer = 100.0f;
  float highest = 0.0f;
  for (int step = 0; step < 50; ++step) {
    rt->Tick(engine::Time::fixedDeltaTime());
    highest = std::max(highest, p._fireRateTimer);
  }
  EXPECT_FALSE(p.raycastMuzzleToUse->isPlaying());
  EXPECT_EQ(p.source->oneShotCount(), 0);
  EXPECT_LT(highest, 0.25f);  // the timer was reset by the missed shots
}

TEST_F(TurretTest, DestroyedAndCountedOnceHoweverManyHitsFollow) {
  GameController_Script* level = Level();
  Korvane::Turret* turret = MakeTurret();
  Wake(turret);
  EXPECT_EQ(level->TotalEnemies, 1);
  int fired = 0;
  turret->OnTurretDestroy.AddListener([&fired] { ++fired; });
  engine::Ref<Korvane::Turret> held(turret);
  engine::GameObject* shooter = engine::GameObject::Create("Shooter");

  turret->_turretHealth.onDamage(60, shooter->transform());
  turret->_turretHealth.onDamage(60, shooter->transform());  // to -20: destroyed
  turret->_turretHealth.onDamage(60, shooter->transform());  // the same frame: ignored
  EXPECT_EQ(turret->_turretHealth.Health, -20);
  EXPECT_TRUE(turret->_turretHealth.destroyed);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(level->EnemiesKilled, 1);
  EXPECT_FALSE(gunObject->activeSelf());

  rt->RunFrames(1);
  EXPECT_FALSE(held);  // the component is gone, the object stays
  ASSERT_NE(engine::ObjectOps::Find("Turret"), nullptr);
  EXPECT_EQ(level->EnemiesKilled, 1);
}

// A pool of rockets under the tag "Rocket", as the player's pooler holds them.
class RocketTest : public TurretTest {
 public:
  RocketTest() {
    engine::GameObject* rocket = engine::GameObject::Create("RocketTemplate");
    rocket->SetActive(false);
    rocket->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    auto* body = rocket->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    rocket->AddComponent<Korvane::TurretProjectile>();
    pooler = engine::GameObject::Create("Pooler")->AddComponent<Korvane::ProjectilesPooler>();
    pooler->projectilePool.push_back({"Rocket", rocket, 2});
    rt->RunFrames(1);
  }
  Korvane::ProjectilesPooler* pooler = nullptr;
};

TEST_F(RocketTest, AVolleyHomesOnTheTargetAndExplodesOnceOnContact) {
  Korvane::Turret* turret = MakeTurret(Korvane::ShootingType::Projectile);
  turret->rotationSpeed = 0.0f;
  turret->_shooterProperties.fireRate = 0.2f;  // one volley in this test
  turret->_shooterProperties.ForwardForce = 5.0f;
  turret->_shooterProperties.RotateAmount = 10.0f;
  turret->_shooterProperties.projectileDamage = 25;
  engine::GameObject* point = engine::GameObject::Create("Launch");
  point->transform()->SetParent(gunObject->transform(), false);
  turret->_shooterProperties.ProjectilePoint = {point->transform()};
  turret->_shooterProperties._fireRateTimer = 10.0f;  // due at once
  Korvane::KorvaneFPSController* player = Player({2, 0, 6});
  Wake(turret);
  Seconds(0.3f);
  ASSERT_EQ(pooler->PoolDictionary["Rocket"].size(), 1u);  // one launched
  Seconds(4.0f);
  EXPECT_EQ(player->Health.currentHealth, player->Health.Health - 25);
  EXPECT_EQ(pooler->PoolDictionary["Rocket"].size(), 2u);  // back in the pool
}

TEST_F(RocketTest, ARocketThatHitsNothingExplodesAfterTenSecondsOnce) {
  engine::GameObject* rocket = pooler->SpawnFromPool("Rocket", {0, 50, 0}, engine::Quaternion::identity());
  ASSERT_NE(rocket, nullptr);
  auto* projectile = rocket->GetComponent<Korvane::TurretProjectile>();
  projectile->InitializeProjectile(0.0f, 0.0f, nullptr, nullptr, 10, nullptr);
  Seconds(9.5f);
  EXPECT_TRUE(rocket->activeSelf());
  projectile->Explode();  // a player's shot
  projectile->Explode();  // and a contact in the same flight
  EXPECT_EQ(projectile->explosions, 1);
  EXPECT_FALSE(rocket->activeSelf());
  Seconds(1.0f);
  EXPECT_EQ(projectile->explosions, 1);  // the timer of that flight died with it
}

}  // namespace turrettest
