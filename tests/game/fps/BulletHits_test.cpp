/*
 * Checks what a bullet does to the object it hits: the damage or reaction it delivers, how the
 * damage is rolled, and which impact effects appear. The main test builds one target per table
 * row, hands a hit on it to the gun's OnHit and reads the result back from the target's
 * components. Deliveries are not exclusive, so one hit can add up several of them. The remaining
 * tests cover a real ray against a hitbox below a rigid body, the damage range with its
 * multiplier, and the effects' number and lifetime.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "FirearmFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ShooterAIStateManager.h"
#include "game/enemies/Turret.h"
#include "game/enemies/TurretProjectile.h"
#include "game/enemies/ZombieHead.h"
#include "game/items/DestructibleProps.h"
#include "game/items/PowerupsManager.h"
#include "game/mission/HealthScript.h"

namespace fpstest {
namespace {

using Hits = FirearmTest;
constexpr int kD = 7;  // the rifle's damage: a one-value range

// The tag is set before the caller adds components, and some of those set their own tag when they
// wake, so a row that needs another tag must assign it again afterwards. A child keeps its local
// pose and so sits at its parent's origin.
engine::GameObject* Make(const std::string& name, const std::string& tag, engine::GameObject* parent = nullptr) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->tag = tag;
  if (parent) go->transform()->SetParent(parent->transform(), false);
  return go;
}

// One row of the delivery table: a target built in code and what it should have taken.
struct Row {
  const char* name;
  // Gets the fixture so that a row can use shared objects such as the player.
  std::function<engine::GameObject*(Hits&)> build;  // returns the object the ray hits
  std::function<void(Hits&, engine::GameObject*)> check;
};

// Passing true includes inactive objects, so health can be read whatever the hit did to the
// target's active state. The object or one of its parents must carry the component, as the result
// is used unchecked.
int ParentHealth(engine::GameObject* go) { return go->GetComponentInParent<HealthScript>(true)->Health; }
int ZombieHealth(engine::GameObject* go) {
  return go->GetComponentInParent<Dravik::DravikZombieStateManager>(true)->ZombieHealthStats.CurrentHealth;
}

TEST_F(Hits, EveryMatchingDeliveryRowApplies) {
  // Rows with a fixed amount ignore the rifle's 7: a crate goes from 100 to 90, not 93. Rows that
  // take d end at 93.
  const Row rows[] = {
      {"health script on a parent takes a fixed 10",
       [](Hits&) {
         engine::GameObject* root = Make("Crate", "Untagged");
         root->AddComponent<HealthScript>();
         return Make("Lid", "Untagged", root);
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_EQ(ParentHealth(hit), 90); }},
      {"soldier body takes 10",
       [](Hits&) {
         engine::GameObject* s = Make("Soldier", "Untagged");
         s->AddComponent<AISoldierScript>();
         return s;
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_FLOAT_EQ(hit->GetComponent<AISoldierScript>()->health, 90.0f); }},
      {"soldier head takes 100 through the parent soldier",
       [](Hits&) {
         engine::GameObject* s = Make("Soldier", "Untagged");
         s->AddComponent<AISoldierScript>();
         engine::GameObject* head = Make("Head", "DravikZombie", s);
         head->AddComponent<AISoldierHead>();
         return head;
       },
       [](Hits&, engine::GameObject* hit) {
         EXPECT_FLOAT_EQ(hit->GetComponentInParent<AISoldierScript>()->health, 0.0f);
       }},
      {"zombie head: head shot and 500 to the parent zombie",
       [](Hits&) {
         // The state manager is on the parent only, so the body damage is not added: 100 - 500 =
         // -400, not -407. Health is not clamped at zero, which lets the exact sum be checked.
         engine::GameObject* z = Make("Zombie", "DravikZombie");
         z->AddComponent<Dravik::DravikZombieStateManager>();
         engine::GameObject* head = Make("HeadCollider", "DravikZombie", z);
         head->AddComponent<ZombieHead>()->Head = Make("HeadModel", "Untagged", z);
         return head;
       },
       [](Hits&, engine::GameObject* hit) {
         EXPECT_EQ(ZombieHealth(hit), 100 - 500);
         EXPECT_FALSE(hit->GetComponent<ZombieHead>()->Head->activeSelf());
         EXPECT_TRUE(engine::Log::Contains("OnHeadShot"));
       }},
      {"zombie head carrying the state manager: 500 and d in the same hit",
       [](Hits&) {
         // Head and state manager share one object, so both deliveries apply: 100 - 500 - 7 =
         // -407. The Head model is left unset on purpose; the hit must log that and still do its
         // damage.
         engine::GameObject* z = Make("Zombie", "DravikZombie");
         z->AddComponent<Dravik::DravikZombieStateManager>();
         z->AddComponent<ZombieHead>();
         return z;
       },
       [](Hits&, engine::GameObject* hit) {
         EXPECT_EQ(ZombieHealth(hit), 100 - 500 - kD);
         EXPECT_TRUE(engine::Log::Contains("Head is null"));
       }},
      {"dog head: 500 to the parent health script, plus its fixed 10",
       [](Hits&) {
         // The health script on the parent is reached twice, once by the general delivery and once
         // by the dog head: 100 - 10 - 500 = -410.
         engine::GameObject* dog = Make("Dog", "DravikZombie");
         dog->AddComponent<HealthScript>();
         engine::GameObject* head = Make("Head", "DravikZombie", dog);
         head->AddComponent<ZombieHead>()->isDogHead = true;
         return head;
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_EQ(ParentHealth(hit), 100 - 10 - 500); }},
      {"zombie body takes d",
       [](Hits&) {
         engine::GameObject* z = Make("Zombie", "DravikZombie");
         z->AddComponent<Dravik::DravikZombieStateManager>();
         return z;
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_EQ(ZombieHealth(hit), 100 - kD); }},
      {"zombie without its tag is not a zombie",
       [](Hits&) {
         engine::GameObject* z = Make("Zombie", "Untagged");
         z->AddComponent<Dravik::DravikZombieStateManager>();
         z->tag = "Untagged";  // a zombie tags itself when it wakes; untag it afterwards
         return z;
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_EQ(ZombieHealth(hit), 100); }},
      {"turret takes d and turns to the shooter's root",
       [](Hits&) {
         // The target is compared with the root of the weapon's hierarchy, not with the weapon
         // itself.
         engine::GameObject* t = Make("Turret", "Turret");
         t->AddComponent<Korvane::Turret>();
         return t;
       },
       [](Hits& f, engine::GameObject* hit) {
         auto* turret = hit->GetComponent<Korvane::Turret>();
         EXPECT_EQ(turret->_turretHealth.Health, 100 - kD);
         EXPECT_EQ(turret->cachedTarget.Get(), f.weapon->transform()->root());
       }},
      {"turret rocket explodes whatever its tag",
       [](Hits&) {
         engine::GameObject* r = Make("Rocket", "Untagged");
         r->AddComponent<Korvane::TurretProjectile>();
         return r;
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_EQ(hit->GetComponent<Korvane::TurretProjectile>()->explosions, 1); }},
      {"the player takes d",
       [](Hits& f) { return f.playerObject; },
       [](Hits& f, engine::GameObject*) { EXPECT_EQ(f.player->Health.currentHealth, f.player->Health.Health - kD); }},
      {"destructible prop takes d",
       [](Hits&) {
         engine::GameObject* p = Make("Barrel", "Destructible");
         p->AddComponent<Korvane::DestructibleProps>();
         return p;
       },
       [](Hits&, engine::GameObject* hit) { EXPECT_EQ(hit->GetComponent<Korvane::DestructibleProps>()->Health, 100 - kD); }},
      {"shooter AI takes d",
       [](Hits&) {
         engine::GameObject* s = Make("Shooter", "ShooterAI");
         s->AddComponent<Korvane::ShooterAIStateManager>();
         return s;
       },
       [](Hits&, engine::GameObject* hit) {
         EXPECT_EQ(hit->GetComponent<Korvane::ShooterAIStateManager>()->Health.Health, 100 - kD);
       }},
      {"loose rigid body is pushed along the camera",
       [](Hits&) {
         engine::GameObject* b = Make("Can", "Untagged");
         b->AddComponent<engine::BoxCollider>();
         // Without gravity the velocity checked below can only come from the push.
         b->AddComponent<engine::Rigidbody>()->useGravity = false;
         return b;
       },
       [](Hits& f, engine::GameObject* hit) {
         // The push shows up in the velocity once a physics step has run.
         f.Steps(1);
         const engine::Vector3 v = hit->GetComponent<engine::Rigidbody>()->velocity();
         EXPECT_GT(engine::Vector3::Dot(v, f.camera->forward()), 0.1f);
       }},
  };
  // Equal limits make the roll exact, so each row can expect a single number.
  gun->bulletHitProperties.minDamage = kD;
  gun->bulletHitProperties.maxDamage = kD;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Two rows look for log messages; clearing keeps an earlier row's message from satisfying
    // them.
    engine::Log::Clear();
    engine::GameObject* target = row.build(*this);
    target->transform()->SetPosition({0, 1.0f, 30.0f});
    // Gives the new components a frame to start before they are hit.
    rt.Tick();
    gun->OnHit(HitOn(target->transform()));
    row.check(*this, target);
  }
}

// A ray reports a collider under a body as a hit on the body; the delivery goes by the collider's
// own object, so a head hitbox under a ragdoll bone still counts as the head.
TEST_F(Hits, AHitboxUnderARagdollBoneIsResolvedByItsOwnObject) {
  engine::GameObject* z = Make("Zombie", "DravikZombie");
  z->AddComponent<Dravik::DravikZombieStateManager>();
  engine::GameObject* bone = Make("Head", "DravikZombie", z);
  // Kinematic, so the bone stays in place instead of falling before the ray is cast.
  bone->AddComponent<engine::Rigidbody>()->isKinematic = true;
  engine::GameObject* hitbox = Make("Head Hitbox", "DravikZombie", bone);
  hitbox->AddComponent<engine::SphereCollider>()->radius = 0.2f;
  hitbox->AddComponent<ZombieHead>()->Head = Make("HeadModel", "Untagged", bone);
  z->transform()->SetPosition({0, 1.0f, 30.0f});
  rt.Tick();

  engine::RaycastHit hit;
  // The sphere's front is at z = 29.8, so the ray meets it after 9.8 m of its 20.
  const engine::Vector3 from(0, 1.0f, 20.0f);
  ASSERT_TRUE(engine::Physics::Raycast(from, {0, 0, 1}, hit, 20.0f, engine::Physics::DefaultRaycastLayers,
                                      engine::QueryTriggerInteraction::Ignore));  // past the sight sensor
  // These two checks establish the premise: the collider's object and the reported transform
  // differ. The bone has no ZombieHead, so going by the transform would miss the head shot.
  ASSERT_EQ(hit.collider->gameObject(), hitbox);
  EXPECT_EQ(hit.transform, bone->transform()) << "the ray names the body";
  gun->OnHit(hit);
  EXPECT_EQ(ZombieHealth(hitbox), 100 - 500);
  EXPECT_TRUE(engine::Log::Contains("OnHeadShot"));
}

TEST_F(Hits, DamageIsDrawnBelowTheMaximumAndMultipliedByThePowerUp) {
  Korvane::BulletHits hits;
  std::set<int> seen;
  // The maximum itself is never drawn. With four equally likely values, 400 draws practically
  // cannot miss one.
  for (int i = 0; i < 400; ++i) seen.insert(hits.RollDamage());
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));

  hits.minDamage = hits.maxDamage = 9;
  EXPECT_EQ(hits.RollDamage(), 9);

  // The multiplier is looked up at each roll: the manager is created after hits, yet it still
  // takes effect. While inactive it counts as 1; once active, 9 x 3 = 27.
  auto* powerups = engine::GameObject::Create("Powerups")->AddComponent<Korvane::PowerupsManager>();
  EXPECT_EQ(hits.DamageMultiplier(), 1);
  powerups->_DamageMultiplier.isActive = true;
  powerups->_DamageMultiplier.DamageMultiplierAmount = 3;
  EXPECT_EQ(hits.RollDamage(), 27);
}

TEST_F(Hits, ImpactEffectPerMatchingTagParentedToTheTargetForOneSecond) {
  engine::GameObject* spark = engine::GameObject::Create("Spark");
  spark->SetActive(false);
  // Two entries match the plate and have an effect. Wood does not match, and the last Metal entry
  // has nothing to spawn and must be skipped, which leaves two children.
  gun->bulletHitProperties.hits = {{"Metal", spark, {}}, {"Wood", spark, {}}, {"Metal", spark, {}}, {"Metal", nullptr, {}}};
  engine::GameObject* plate = Make("Plate", "Metal");
  plate->transform()->SetPosition({0, 1, 20});
  rt.Tick();

  gun->bulletHitProperties.SpawnBulletHits(plate->transform(), {0, 1, 19.5f}, {0, 0, -1});
  ASSERT_EQ(plate->transform()->childCount(), 2);
  engine::Transform* effect = plate->transform()->GetChild(0);
  EXPECT_LT(engine::Vector3::Distance(effect->position(), {0, 1, 19.5f}), 1e-4f);
  EXPECT_LT(engine::Vector3::Distance(effect->forward(), {0, 0, -1}), 1e-4f);
  // The two waits bracket the one-second lifetime: still there at 0.9 s, gone by 1.1 s.
  rt.RunSeconds(0.9f);
  EXPECT_EQ(plate->transform()->childCount(), 2);
  rt.RunSeconds(0.2f);
  EXPECT_EQ(plate->transform()->childCount(), 0);
}

}  // namespace
}  // namespace fpstest
