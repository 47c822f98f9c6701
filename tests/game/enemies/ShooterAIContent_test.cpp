#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ShooterAIFixture.h"
#include "engine/anim/Animator.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/Turret.h"
#include "game/items/Healthbar.h"
#include "game/items/gc_Minimap.h"

namespace shooteraitest {
namespace {

using Korvane::AIType;
using Korvane::ShooterAIStateManager;
using Korvane::ShooterAIStates;
using engine::Vector3;
using ShooterAIContentTest = ShooterAITest;

ShooterAIStateManager* Shipped(const char* prefab, const Vector3& at, float yaw) {
  engine::GameObject* original = engine::AssetDatabase::Prefab(prefab);
  EXPECT_NE(original, nullptr) << prefab;
  if (!original) return nullptr;
  engine::GameObject* copy = engine::ObjectOps::Instantiate(original, at, engine::Quaternion::Euler(0, yaw, 0));
  return copy->GetComponent<ShooterAIStateManager>();
}

// The colours a figure wears, from its renderers' materials.
std::set<std::string> Colours(ShooterAIStateManager* ai) {
  std::set<std::string> out;
  for (auto* r : ai->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    for (const auto& m : r->sharedMaterials)
      if (m) {
        const engine::Color c = m->color();
        out.insert(std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b));
      }
  return out;
}

TEST_F(ShooterAIContentTest, TheShippedFiguresAreArmedWiredAndDressedForTheirSide) {
  Floor();
  Bake();
  ShooterAIStateManager* enemy = Shipped("prefabs/enemies/ShooterEnemy.json", {-3, 0, 0}, 0);
  ShooterAIStateManager* companion = Shipped("prefabs/enemies/ShooterCompanion.json", {3, 0, 0}, 0);
  ASSERT_TRUE(enemy && companion);
  rt->Tick();
  for (ShooterAIStateManager* ai : {enemy, companion}) {
    SCOPED_TRACE(ai->gameObject()->name);
    EXPECT_TRUE(ai->gameObject()->CompareTag("ShooterAI"));
    EXPECT_TRUE(ai->_animator && ai->_shooterAIAgent);
    EXPECT_TRUE(ai->WeaponBehaviour.weaponObject && ai->WeaponBehaviour.muzzleLocation);
    EXPECT_TRUE(ai->WeaponBehaviour._cacheMuzzleFX) << "the flash copy sits at the muzzle";
    EXPECT_TRUE(ai->WeaponBehaviour.FireSound && ai->WeaponBehaviour.ReloadSound && ai->Health.DeathSound);
    EXPECT_EQ(ai->WeaponBehaviour.HitParticle.size(), 4u) << "one effect per kind of target";
    EXPECT_TRUE(ai->AimIK.LeftHandIK && ai->AimIK.LeftHandAimIK && ai->AimIK.SpineTransform);
    EXPECT_TRUE(ai->Health.healthBar) << "the bar binds itself";
    EXPECT_FALSE(ai->Health.allRenderers.empty());
    EXPECT_TRUE(ai->_audioManager._source);
    for (const char* p : {"Vertical", "isAiming", "isFiring", "Reload", "isReloading", "Unarmed", "DisableMotion",
                          "HitReaction", "HitID", "Death", "DeathID", "DeathMirror"}) {
      bool found = false;
      for (int i = 0; i < ai->_animator->parameterCount(); ++i) found = found || ai->_animator->GetParameter(i).name == p;
      EXPECT_TRUE(found) << p;
    }
  }
  EXPECT_EQ(enemy->_AIType, AIType::Enemy);
  EXPECT_EQ(companion->_AIType, AIType::Companion);
  // A companion's eyes skip the player's layer, an enemy's look for it.
  EXPECT_TRUE(enemy->AttackBehaviour.targetMask.Contains(kPlayerLayer));
  EXPECT_FALSE(companion->AttackBehaviour.targetMask.Contains(kPlayerLayer));
  EXPECT_FALSE(companion->SightBehaviour.targetMask.Contains(kPlayerLayer));
  // Told apart at a glance: uniforms of their own colours.
  const std::set<std::string> a = Colours(enemy), b = Colours(companion);
  std::vector<std::string> shared;
  for (const std::string& c : a)
    if (b.count(c)) shared.push_back(c);
  EXPECT_LE(shared.size(), 3u) << "only skin, black and the fade are shared";
  EXPECT_GE(a.size(), 6u);
}

// The shipped animator's hooks: a hit holds the figure still, a reload refills it and gives the
// state back, death plays once.
TEST_F(ShooterAIContentTest, TheShippedAnimatorRunsHitReloadAndDeath) {
  Floor();
  Bake();
  ShooterAIStateManager* ai = Shipped("prefabs/enemies/ShooterEnemy.json", {0, 0, 0}, 0);
  ASSERT_TRUE(ai);
  ai->SightBehaviour.targetMask = 0;
  ai->AttackBehaviour.targetMask = 0;
  rt->Tick();
  ai->Health.onDamage(1);
  rt->RunFrames(3);
  EXPECT_TRUE(ai->_animator->GetBool("DisableMotion"));
  Seconds(1.6f);
  EXPECT_FALSE(ai->_animator->GetBool("DisableMotion"));

  // A player slot holds Firing (the player far off, out of its sight).
  Korvane::KorvaneFPSController* player = Player({0, 0.05f, -15});
  rt->Tick();
  ai->AttackBehaviour.Player = player;
  ai->currentShooterState = ShooterAIStates::Firing;
  ai->WeaponBehaviour.Ammo = 0;
  ai->_animator->SetTrigger("Reload");
  rt->RunFrames(3);
  EXPECT_TRUE(ai->_animator->GetBool("isReloading"));
  EXPECT_EQ(ai->currentShooterState, ShooterAIStates::Reload);
  Seconds(2.0f);
  EXPECT_FALSE(ai->_animator->GetBool("isReloading"));
  EXPECT_EQ(ai->WeaponBehaviour.Ammo, ai->WeaponBehaviour.cacheAmmo);
  EXPECT_EQ(ai->currentShooterState, ShooterAIStates::Firing) << "back to what it did";

  ai->Health.onDamage(1000);
  Seconds(0.5f);
  EXPECT_TRUE(ai->_animator->GetCurrentAnimatorStateInfo(0).IsName("Death") ||
              ai->_animator->GetCurrentAnimatorStateInfo(0).IsName("Death Mirror"));
}

// The shipped squad level, played without the pilot: the companions stay by the standing player
// and fight off what comes; riflemen, the turret and zombies count for the level.
TEST_F(ShooterAIContentTest, KitSquadSceneSetsCompanionsBesideThePlayerAgainstTheRest) {
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("KitSquad", &error)) << error;
  Seconds(0.5f);
  auto* level = engine::FindObjectOfType<GameController_Script>();
  ASSERT_TRUE(level && level->M_Player);
  EXPECT_EQ(level->TotalEnemies, 8) << "four riflemen, three zombies and a turret";
  std::vector<ShooterAIStateManager*> companions, enemies;
  for (ShooterAIStateManager* ai : engine::FindObjectsOfType<ShooterAIStateManager>())
    (ai->_AIType == AIType::Companion ? companions : enemies).push_back(ai);
  ASSERT_EQ(companions.size(), 2u);
  ASSERT_EQ(enemies.size(), 4u);
  for (ShooterAIStateManager* c : companions) EXPECT_EQ(c->Player.Get(), level->M_Player.Get());
  for (ShooterAIStateManager* e : enemies) EXPECT_EQ(e->PatrolBehaviour.PatrolPath.size(), 2u);
  EXPECT_TRUE(engine::FindObjectOfType<Korvane::Turret>());
  // Minimap icons by side.
  int icons = 0;
  for (ShooterAIStateManager* ai : engine::FindObjectsOfType<ShooterAIStateManager>())
    icons += ai->transform()->Find("MinimapIcon") != nullptr;
  EXPECT_EQ(icons, 6);

  level->M_Player->Health.Health = 100000;  // stands through the test
  level->M_Player->Health.currentHealth = 100000;
  // The player steps back out of everyone's sight: the companions follow and stand by.
  engine::Transform* player = level->M_Player->transform();
  player->SetPosition({0, 0.08f, -25});
  // One may be held a while by the hits of a rifleman that saw it.
  Seconds(20.0f);
  for (ShooterAIStateManager* c : companions) {
    const Vector3 d = c->transform()->position() - player->position();
    EXPECT_LT(d.magnitude(), 5.0f) << c->gameObject()->name << " keeps with the player";
    EXPECT_EQ(c->currentShooterState, ShooterAIStates::Idle) << c->gameObject()->name;
  }
  // The player steps up to the first riflemen: the companions open fire.
  player->SetPosition({0, 0.08f, 10});
  bool companionsFired = false;
  for (int frame = 0; frame < 60 * 20 && !companionsFired; ++frame) {
    rt->Tick();
    for (ShooterAIStateManager* c : companions)
      companionsFired = companionsFired || c->WeaponBehaviour.Ammo < c->WeaponBehaviour.cacheAmmo;
  }
  EXPECT_TRUE(companionsFired);
}

}  // namespace
}  // namespace shooteraitest
