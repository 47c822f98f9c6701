/*
 * Fires enemy weapons and inspects the bullet copies they leave in the scene. Fire comes in two
 * forms: with a point it turns the copy towards that point and records the shooter, and without
 * one it heads for the level's player and records no shooter. Both share one re-arm time, which
 * runs on game time. Copies are found by the template's name with "(Clone)" added.
 */
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/runtime/Time.h"

namespace bullettest {
namespace {

using engine::Vector3;

// The weapon is refused at 0 and 0.1 seconds and ready again at 0.2. Since the refused calls lie
// in between, this also shows that a refusal does not restart the wait.
TEST_F(BulletTest, ShotsWithinTheRearmTimeAreRefusedAndFireNothing) {
  Brannoc::EnemyWeapon* weapon = Weapon({0, 1, 0});
  auto* flash = weapon->gameObject()->AddComponent<engine::ParticleSystem>();
  flash->main.playOnAwake = false;
  weapon->FireParticleSystem = flash;
  rt->Tick();
  const Vector3 target(0, 1, 30);
  EXPECT_TRUE(weapon->Fire(target));
  EXPECT_TRUE(flash->isPlaying());
  EXPECT_FALSE(weapon->CanShoot());
  EXPECT_FALSE(weapon->Fire(target));
  EXPECT_FALSE(weapon->Fire());
  rt->RunSeconds(0.1f);
  EXPECT_FALSE(weapon->Fire(target));
  EXPECT_EQ(Count("BulletTemplate(Clone)"), 0) << "the aimed form leaves the copy as the template was";
  rt->RunSeconds(0.1f);
  EXPECT_TRUE(weapon->CanShoot());

  // No time passes while the game is paused, so the weapon stays unarmed.
  EXPECT_TRUE(weapon->Fire());
  // With a time scale of 0 these two seconds add nothing to game time. Once the scale is back at
  // 1, a further 0.2 seconds re-arm the weapon.
  engine::Time::SetTimeScale(0.0f);
  rt->RunSeconds(2.0f);
  EXPECT_FALSE(weapon->CanShoot());
  engine::Time::SetTimeScale(1.0f);
  rt->RunSeconds(0.2f);
  EXPECT_TRUE(weapon->CanShoot());
}

TEST_F(BulletTest, AimedShotLooksAtThePointAndNamesItsMaster) {
  Brannoc::EnemyWeapon* weapon = Weapon({0, 1, 0});
  weapon->BulletTemplate->SetActive(true);  // the kit's templates are live prefabs
  // Parks the template far below, so that the copy's position checked at the end can only have
  // come from the weapon.
  weapon->BulletTemplate->transform()->SetPosition({0, -50, 0});
  // A bullet without speed stays at the muzzle, which allows an exact comparison of its position.
  weapon->BulletTemplate->GetComponent<Brannoc::EnemyBullet>()->speed = 0.0f;
  rt->Tick();
  ASSERT_TRUE(weapon->Fire(Vector3(10, 1, 10)));
  engine::GameObject* copy = engine::ObjectOps::Find("BulletTemplate(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Brannoc::EnemyBullet>()->MasterOfBullet.Get(), weapon->transform());
  const Vector3 f = copy->transform()->forward();
  // From (0, 1, 0) to (10, 1, 10) the direction is (10, 0, 10), which normalises to 0.7071 on x
  // and z.
  EXPECT_NEAR(f.x, 0.7071f, 1e-3f);
  EXPECT_NEAR(f.z, 0.7071f, 1e-3f);
  EXPECT_EQ(copy->transform()->position(), Vector3(0, 1, 0));
}

TEST_F(BulletTest, AimlessShotFliesAtTheLevelsPlayer) {
  Korvane::KorvaneFPSController* player = Player({-20, 0, 20});
  GameController_Script* level = Level();
  level->Player = player->transform();
  Brannoc::EnemyWeapon* weapon = Weapon({0, 0, 0});
  rt->Tick();
  ASSERT_TRUE(weapon->Fire());
  engine::GameObject* copy = engine::ObjectOps::Find("BulletTemplate(Clone)");
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_FALSE(copy->GetComponent<Brannoc::EnemyBullet>()->MasterOfBullet);
  rt->RunSeconds(0.1f);
  const Vector3 p = copy->transform()->position();
  EXPECT_LT(p.x, -5.0f);
  // The player stands at (-20, 0, 20) as seen from the weapon, so a bullet on course keeps x and z
  // equal and opposite.
  EXPECT_NEAR(p.x, -p.z, 1e-3f);
  EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace bullettest

namespace bullettest {
namespace {

// Uses the real prefab in place of the fixture's template, to check its tracer child and its
// impact on a wall.
TEST_F(BulletTest, ShippedEnemyBulletFliesAsATracerAndHolesConcrete) {
  engine::GameObject* wall = Wall({0, 1, 15}, {6, 4, 0.1f}, "Concrete");
  Brannoc::EnemyWeapon* weapon = Weapon({0, 1, 0});
  weapon->BulletTemplate = engine::AssetDatabase::Prefab("prefabs/enemies/EnemyBullet.json");
  ASSERT_TRUE(weapon->BulletTemplate);
  rt->Tick();
  ASSERT_TRUE(weapon->Fire(Vector3(0, 1, 15)));
  engine::GameObject* bullet = engine::ObjectOps::Find("EnemyBullet(Clone)");
  ASSERT_NE(bullet, nullptr);
  engine::Transform* tracer = bullet->transform()->Find("Tracer");
  ASSERT_NE(tracer, nullptr);
  EXPECT_NE(tracer->GetComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_GT(tracer->lossyScale().z, 10.0f * tracer->lossyScale().x) << "a thin streak along the flight";
  rt->RunSeconds(0.3f);
  EXPECT_EQ(engine::ObjectOps::Find("EnemyBullet(Clone)"), nullptr);
  engine::Transform* hole = wall->transform()->Find("BulletHole(Clone)");
  ASSERT_NE(hole, nullptr);
  // The wall is centred at z = 15 and 0.1 thick, so its near face, where the hole belongs, lies at
  // 14.95.
  EXPECT_NEAR(hole->position().z, 15.0f - 0.05f, 1e-3f);
}

}  // namespace
}  // namespace bullettest
