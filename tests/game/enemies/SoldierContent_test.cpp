#include <gtest/gtest.h>

#include <set>
#include <string>

#include "SoldierFixture.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/BulletDetector.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/enemies/EnemyWeapon.h"

namespace soldiertest {
namespace {

using engine::Vector3;

// What the player's firearm ray meets first on its way to a point of the soldier.
engine::GameObject* ShotAt(const Vector3& point, const Vector3& from) {
  engine::RaycastHit hit;
  const int mask = engine::LayerMask::GetMask("Default", "DravikZombie", "Target", "Obstacle", "EnemyDamagable");
  if (!engine::Physics::Raycast(from, point - from, hit, 30.0f, mask)) return nullptr;
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

// The shipped figure: a shot at the head meets the head hitbox (marked, under the soldier),
// a shot at the chest the body; the weapon's muzzle sits at the rifle's tip, in front of the
// body, with its flash and sound; the animator has every state the soldier plays.
TEST_F(SoldierTest, ShippedSoldierHasHeadAndBodyHitboxesAndAnArmedRifle) {
  AISoldierScript* s = Soldier({0, 0, 5}, 180.0f);
  ASSERT_TRUE(s);
  Seconds(0.1f);
  engine::Transform* headBone = s->transform()->Find("Hips/Chest/Head");
  ASSERT_TRUE(headBone);
  ASSERT_TRUE(headBone->GetComponent<AISoldierHead>());
  EXPECT_TRUE(headBone->gameObject()->CompareTag("DravikZombie"));
  const Vector3 head = headBone->GetComponent<engine::Collider>()->bounds().center;
  const Vector3 eye(0, 1.7f, 0);
  engine::GameObject* hit = ShotAt(head, eye);
  ASSERT_TRUE(hit);
  EXPECT_TRUE(hit->GetComponent<AISoldierHead>()) << hit->name;
  hit = ShotAt(s->transform()->position() + Vector3(0, 1.1f, 0), eye);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->GetComponent<AISoldierScript>(), s) << hit->name;

  auto* weapon = s->GetComponent<Brannoc::EnemyWeapon>();
  ASSERT_TRUE(weapon);
  EXPECT_EQ(s->EW.Get(), weapon);
  ASSERT_TRUE(weapon->BulletPosition);
  EXPECT_TRUE(weapon->FireSound);
  EXPECT_TRUE(weapon->FireParticleSystem);
  const Vector3 muzzle = weapon->BulletPosition->position() - s->transform()->position();
  EXPECT_GT(Vector3::Dot(muzzle, s->transform()->forward()), 0.35f) << "the muzzle is in front of the body";
  EXPECT_GT(muzzle.y, 0.9f);

  engine::Animator* animator = s->anim.Get();
  ASSERT_TRUE(animator && animator->runtimeAnimatorController);
  for (const char* state : {"Patrol", "Chase", "Aim", "Fire", "Hit", "Death"})
    EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash(state))) << state;
  for (const engine::LogLine& line : engine::Log::Lines())
    EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
}

// Walking into the soldier's detection sphere (as the player's capsule does) starts the chase;
// the player's bullet sensor does not.
TEST_F(SoldierTest, ThePlayerWalkingIntoItsDetectionSphereStartsTheChase) {
  PlacePlayer({0, 0, -20});
  AISoldierScript* s = Soldier({0, 0, 10}, 180.0f, true);
  ASSERT_TRUE(s);
  Seconds(0.5f);
  EXPECT_EQ(s->AISoldierState, State::patrol);
  auto* cc = player->GetComponent<engine::CharacterController>();
  for (int step = 0; step < 60 && s->AISoldierState == State::patrol; ++step) {
    cc->Move({0, 0, 0.5f});
    Seconds(0.05f);
  }
  EXPECT_NE(s->AISoldierState, State::patrol);
  EXPECT_LT(Vector3::Distance(player->transform()->position(), s->transform()->position()), 15.0f)
      << "seen only once inside the 14 m sphere";
}

// The soldier mode of the shipped SoldierGame scene: levels from 0 switch on the counts of the
// level controller's table, each chosen soldier registers once and stands on the mesh with two
// walkable patrol points, and the player carries the bullet sensor.
TEST_F(SoldierTest, SoldierGameSceneSwitchesOnTheModesCounts) {
  struct Case {
    int level, low, high;
  };
  for (const Case& c : {Case{0, 4, 5}, Case{1, 4, 5}, Case{6, 6, 8}, Case{12, 10, 14}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    MainMenuControllerSc::SelectedLevel = c.level;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SoldierGame", &error)) << error;
    Seconds(2.1f);
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    ASSERT_TRUE(gcs);
    EXPECT_TRUE(gcs->SoldierGame);
    const int total = gcs->TotalEnemies;
    EXPECT_GE(total, c.low);
    EXPECT_LE(total, c.high);
    EXPECT_EQ(static_cast<size_t>(total), gcs->EnemiesSelected.size());
    const auto soldiers = engine::FindObjectsOfType<AISoldierScript>();
    EXPECT_EQ(static_cast<int>(soldiers.size()), total);
    for (AISoldierScript* s : soldiers) EXPECT_EQ(s->AISoldierState, State::patrol) << s->gameObject()->name;
    // Every candidate, chosen or not, is wired and can walk its patrol.
    ASSERT_GE(gcs->SoldierAvailable.size(), 15u) << "enough for the 14 of the highest levels";
    for (const auto& candidate : gcs->SoldierAvailable) {
      ASSERT_TRUE(candidate);
      auto* s = candidate->GetComponent<AISoldierScript>();
      ASSERT_TRUE(s) << candidate->name;
      EXPECT_EQ(s->GCS.Get(), gcs) << candidate->name;
      ASSERT_EQ(s->PatrolPoints.size(), 2u) << candidate->name;
      engine::NavMeshHit on;
      EXPECT_TRUE(engine::NavMesh::SamplePosition(s->transform()->position(), on, 0.5f, engine::NavMesh::AllAreas));
      for (const auto& p : s->PatrolPoints) {
        engine::NavMeshPath path;
        ASSERT_TRUE(p);
        ASSERT_TRUE(engine::NavMesh::CalculatePath(on.position, p->position(), engine::NavMesh::AllAreas, path));
        EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << candidate->name;
      }
      auto* weapon = s->GetComponent<Brannoc::EnemyWeapon>();
      ASSERT_TRUE(weapon && weapon->BulletTemplate) << candidate->name;
      EXPECT_FALSE(weapon->BulletTemplate->activeSelf());
    }
    auto* sensor = engine::FindObjectOfType<BulletDetector>();
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->KFPSC.Get(), gcs->M_Player.Get());
  }
}

// In the shipped scene a soldier that has found the player hurts it through the scene's bullet
// template and the player's sensor, 5 a bullet.
TEST_F(SoldierTest, SoldierGameSoldiersHurtThePlayer) {
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("SoldierGame", &error)) << error;
  Seconds(2.1f);  // the opening cut-scene
  auto* gcs = engine::FindObjectOfType<GameController_Script>();
  ASSERT_TRUE(gcs && gcs->M_Player);
  const auto soldiers = engine::FindObjectsOfType<AISoldierScript>();
  ASSERT_FALSE(soldiers.empty());
  // The player steps out into the open at the yard's west side; the nearest soldier is told.
  gcs->Player->SetPosition({-20, 0.05f, 6});
  Seconds(0.1f);
  AISoldierScript* s = nullptr;
  for (AISoldierScript* candidate : soldiers)
    if (!s || Vector3::Distance(candidate->transform()->position(), gcs->Player->position()) <
                  Vector3::Distance(s->transform()->position(), gcs->Player->position()))
      s = candidate;
  const int full = gcs->M_Player->Health.currentHealth;
  ASSERT_GT(full, 0);
  s->DetectPlayer();
  Seconds(8.0f);
  EXPECT_EQ(s->AISoldierState, State::attack);
  const int hurt = full - gcs->M_Player->Health.currentHealth;
  EXPECT_GT(hurt, 0);
  EXPECT_EQ(hurt % 5, 0) << hurt;
}

// Soldiers guard the Dockyard's second and third levels beside their zombies, not its first.
TEST_F(SoldierTest, SoldiersGuardDockyardLevelsTwoAndThree) {
  for (int lvl : {0, 1, 2}) {
    SCOPED_TRACE("level " + std::to_string(lvl));
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    MainMenuControllerSc::GameEnviroment = 0;
    MainMenuControllerSc::SelectedLevel = lvl;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Dockyard_sample", &error)) << error;
    Seconds(0.1f);
    const auto soldiers = engine::FindObjectsOfType<AISoldierScript>();
    EXPECT_EQ(soldiers.size(), lvl == 0 ? 0u : lvl == 1 ? 2u : 3u);
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    for (AISoldierScript* s : soldiers) {
      EXPECT_EQ(s->GCS.Get(), gcs);
      EXPECT_GT(Vector3::Distance(s->transform()->position(), gcs->Player->position()), 20.0f);
    }
  }
}

}  // namespace
}  // namespace soldiertest
