/*
 * Drives a weapon through simulated frames and checks what its shots do to the ammunition
 * counters, the shared weapon state, the muzzle effect, the fire sound and pooled projectiles. A
 * test fills the counters with Load, sets the player's shootInput and advances with Steps. It then
 * reads the outcome from the weapon, the ammo manager, the state manager or the health of a box in
 * front of the camera. Input stays as it was set until a test changes it, so a held trigger keeps
 * firing across Steps calls. New objects get a tick before their results are read, because their
 * start code has to run first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FirearmFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "game/fps/ProjectilesPooler.h"
#include "game/fps/WeaponProjectile.h"
#include "game/fps/gc_StateManager.h"
#include "game/mission/HealthScript.h"

namespace fpstest {
namespace {

using Firearm = FirearmTest;

// A box 10 m ahead of the camera that counts hits.
HealthScript* TargetAhead(engine::Transform* camera, float distance = 10.0f) {
  engine::GameObject* box = engine::GameObject::Create("Target");
  box->transform()->SetPosition(camera->position() + camera->forward() * distance);
  // Half a metre deep and centred at the given distance, so with the default 10 m the near face is
  // 9.75 m from the camera.
  box->AddComponent<engine::BoxCollider>()->size = {2, 2, 0.5f};
  auto* health = box->AddComponent<HealthScript>();
  // Far above the 150 points that fifteen hits of 10 take, so the target outlives a whole
  // magazine.
  health->Health = 1000;
  return health;
}

TEST_F(Firearm, HeldTriggerFiresEverySixStepsAndReloadsWhenEmpty) {
  HealthScript* target = TargetAhead(camera);
  Load(15, 15, 100);
  Steps(2);
  player->Inputs.shootInput = true;

  // Each shot is one hit of 10 on the target.
  std::vector<int> shotSteps;
  int last = target->Health;
  // Comparing health after each step turns a shot into a step number. The cap ends the loop if
  // firing stops; fifteen shots six steps apart need 1 + 14 x 6 = 85 steps.
  for (int step = 1; step <= 100 && shotSteps.size() < 15; ++step) {
    Steps(1);
    if (target->Health < last) shotSteps.push_back(step);
    last = target->Health;
  }
  ASSERT_EQ(shotSteps.size(), 15u);
  EXPECT_EQ(shotSteps.front(), 1);  // the timer ran long before the trigger
  for (size_t i = 1; i < shotSteps.size(); ++i) EXPECT_EQ(shotSteps[i] - shotSteps[i - 1], 6) << "shot " << i;
  EXPECT_EQ(target->Health, 1000 - 15 * 10);

  // The empty magazine is refilled at once and the reload motion blocks the trigger.
  Steps(1);
  EXPECT_TRUE(ammo->isReloading);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, 15);
  // The reload moves fifteen rounds: 100 - 15 = 85.
  EXPECT_EQ(gun->shooterProperties.totalAmmo, 85);
  EXPECT_EQ(states->currentWeaponState, Korvane::WeaponState::Reloading);
  // About 1.7 s with the trigger still held. A weapon that could fire would have used up many
  // rounds by now.
  Steps(100);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, 15);
}

TEST_F(Firearm, EmptyMagazineWithTriggerHeldReloadsAtOnce) {
  Load(0, 15, 40);
  player->Inputs.shootInput = true;
  // There is no round to fire first, so the reload has to come from the empty magazine itself; 40
  // - 15 leaves 25 in reserve.
  Steps(2);
  EXPECT_TRUE(ammo->isReloading);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, 15);
  EXPECT_EQ(gun->shooterProperties.totalAmmo, 25);
}

TEST_F(Firearm, StateFollowsTriggerAndNoShotWhileDrawing) {
  Load(15, 15, 100);
  player->Inputs.shootInput = true;
  Steps(1);
  // The weapon and the state manager each hold a state, and both must show the change after the
  // same step.
  EXPECT_EQ(gun->weaponState, Korvane::WeaponState::Firing);
  EXPECT_EQ(states->currentWeaponState, Korvane::WeaponState::Firing);
  player->Inputs.shootInput = false;
  Steps(1);
  EXPECT_EQ(states->currentWeaponState, Korvane::WeaponState::Idle);

  // Set by hand in place of a real draw motion. The 20 steps below cover more than three firing
  // intervals of six, so a missing block would show in the counter.
  motion->_equipSway.isEquipSway = true;
  const int before = gun->shooterProperties.currentAmmo;
  player->Inputs.shootInput = true;
  Steps(20);
  EXPECT_EQ(gun->shooterProperties.currentAmmo, before);
}

TEST_F(Firearm, MuzzleEffectSitsOnTheWeaponLayerAndPlaysOnEachShot) {
  // A fresh weapon, so its start sees the effect template.
  engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
  muzzle->transform()->SetParent(weapon->transform(), false);
  muzzle->transform()->SetLocalPosition({0, 0, 0.6f});
  engine::GameObject* effect = engine::GameObject::Create("FlashTemplate");
  auto* ps = effect->AddComponent<engine::ParticleSystem>();
  // With playOnAwake off, switching the effect on does not start it, so isPlaying at the end can
  // be credited to the shot.
  ps->main.playOnAwake = false;
  ps->main.loop = false;
  // A child object, so that a layer set on the effect's root alone would fail the check further
  // down.
  engine::GameObject::Create("Spark")->transform()->SetParent(effect->transform(), false);
  effect->SetActive(false);

  engine::GameObject* other = engine::GameObject::Create("Pistol");
  other->transform()->SetParent(camera, false);
  auto* pistol = other->AddComponent<Korvane::WeaponShooter>();
  other->AddComponent<Korvane::WeaponProceduralKorvane>();
  pistol->shooterProperties.shakeCamera = false;
  pistol->muzzleProperties.muzzleFlash = effect;
  pistol->muzzleProperties.muzzleFlashLocation = muzzle->transform();
  // Leaves the new weapon as the one that answers the trigger.
  weapon->SetActive(false);
  // Runs the new weapon's start, which fills in the flash and the sound source read below.
  rt.Tick();

  engine::ParticleSystem* flash = pistol->muzzleProperties.flash.Get();
  ASSERT_NE(flash, nullptr);
  EXPECT_EQ(flash->transform()->parent(), muzzle->transform());
  EXPECT_EQ(flash->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_EQ(flash->gameObject()->layer, 9);
  EXPECT_EQ(flash->transform()->GetChild(0)->gameObject()->layer, 9);
  ASSERT_NE(pistol->weaponSoundProperties.source.Get(), nullptr);

  // Load fills the fixture's own gun, so this weapon's counters are set directly, before
  // Initialize makes it the ammo manager's current weapon.
  pistol->shooterProperties.currentAmmo = 5;
  pistol->shooterProperties.ammoCapacity = 5;
  pistol->shooterProperties.totalAmmo = 5;
  ammo->Initialize(other->transform(), nullptr);
  flash->gameObject()->SetActive(true);
  EXPECT_FALSE(flash->isPlaying());
  player->Inputs.shootInput = true;
  Steps(6);  // the first 0.1 s of this weapon
  // Six steps hold a single shot, 5 to 4.
  EXPECT_EQ(pistol->shooterProperties.currentAmmo, 4);
  EXPECT_TRUE(flash->isPlaying());
}

TEST_F(Firearm, FireSoundVariesThePitchOfTheNextSound) {
  gun->weaponSoundProperties.fireSound = engine::AudioClip::Create("shot", 4410, 1, 44100);
  Load(15, 15, 100);
  engine::AudioSource* source = gun->weaponSoundProperties.source.Get();
  ASSERT_NE(source, nullptr);
  player->Inputs.shootInput = true;
  for (int shot = 0; shot < 5; ++shot) {
    Steps(6);
    // maxPitchVariation is the lower limit of the range here and minPitchVariation the upper one.
    EXPECT_GE(source->pitch(), gun->weaponSoundProperties.maxPitchVariation);
    EXPECT_LE(source->pitch(), gun->weaponSoundProperties.minPitchVariation);
  }
  // Without this, a pitch that merely stayed at its starting value inside the range would pass.
  EXPECT_GT(source->oneShotCount(), 0);
}

// A pool of bullets: a small trigger sphere on a body without gravity.
engine::GameObject* BulletTemplate() {
  engine::GameObject* bullet = engine::GameObject::Create("BulletTemplate");
  auto* body = bullet->AddComponent<engine::Rigidbody>();
  body->useGravity = false;
  body->isKinematic = true;
  bullet->AddComponent<engine::SphereCollider>()->radius = 0.05f;
  bullet->AddComponent<Korvane::WeaponProjectile>();
  // The template stays off; the bullets that fly come out of the pool.
  bullet->SetActive(false);
  return bullet;
}

TEST_F(Firearm, ProjectileFromThePoolHitsThroughTheFirearmAndGoesBack) {
  auto* pooler = engine::GameObject::Create("Pooler")->AddComponent<Korvane::ProjectilesPooler>();
  // The name is the key into PoolDictionary, and the 2 is the number of bullets kept ready.
  pooler->projectilePool.push_back({"Bullet", BulletTemplate(), 2});
  engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
  muzzle->transform()->SetParent(weapon->transform(), false);
  muzzle->transform()->SetLocalPosition({0, 0, 0.6f});
  gun->muzzleProperties.muzzleFlashLocation = muzzle->transform();
  gun->ShootingType = Korvane::ShootingType::Projectile;
  gun->shooterProperties.ProjectileForce = 50.0f;
  HealthScript* target = TargetAhead(camera, 6.0f);
  rt.Tick();
  Load(15, 15, 100);

  player->Inputs.shootInput = true;
  Steps(1);
  // Released after one step, well inside the six-step interval, so exactly one bullet leaves and
  // the pool drops from 2 to 1.
  player->Inputs.shootInput = false;
  ASSERT_EQ(pooler->PoolDictionary["Bullet"].size(), 1u);
  // 2.5 s, time for the bullet to fly, hit once (1000 - 10 = 990) and be put back, which brings
  // the pool to 2 again.
  Steps(150);
  EXPECT_EQ(target->Health, 990);
  EXPECT_EQ(pooler->PoolDictionary["Bullet"].size(), 2u);
}

}  // namespace
}  // namespace fpstest
