/*
 * Makes the targets, decal tables and guns of the bullet tests and notes what probe bullets
 * strike. Bullets are copied from switched-off templates, and a probe's strike adds one entry to a
 * list shared by the whole process, which a test reads after stepping the runtime. The code also
 * settles which type answers to the name BulletDetector.
 */
#include "BulletFixture.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"

namespace bullettest {

std::vector<ProbeBullet::Hit>& ProbeBullet::Hits() {
  static std::vector<Hit> hits;
  return hits;
}

void ProbeBullet::OnBulletCollision(const engine::RaycastHit& hit) {
  // The object's name is copied, so an entry stays readable after the object or its whole world is
  // gone; a hit without a collider gets an empty name.
  Hits().push_back({hit.point, hit.normal, hit.collider ? hit.collider->gameObject()->name : "", engine::Time::frameCount()});
}

namespace {
class DetectorStandIn : public engine::Behaviour {
  ENGINE_COMPONENT(DetectorStandIn, engine::Behaviour)
};
}  // namespace

const engine::TypeInfo& DetectorStandIn::StaticType() {
  static const engine::TypeInfo& info =
      engine::BuildType<DetectorStandIn>("BulletDetector", &engine::Behaviour::StaticType(), nullptr);
  return info;
}

const engine::TypeInfo& BulletDetectorType() {
  if (const engine::TypeInfo* real = engine::TypeRegistry::Find("BulletDetector")) return *real;
  engine::TypeRegistry::Register(const_cast<engine::TypeInfo*>(&DetectorStandIn::StaticType()));
  return DetectorStandIn::StaticType();
}

// The list outlives a test, so hits of the test before would otherwise be counted in this one.
BulletTest::BulletTest() { ProbeBullet::Hits().clear(); }

engine::GameObject* BulletTest::Wall(const engine::Vector3& centre, const engine::Vector3& size,
                                     const std::string& material) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->transform()->SetPosition(centre);
  auto* box = wall->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->material.name = material;
  return wall;
}

Brannoc::BulletDecals* BulletTest::Decals(const std::vector<std::string>& materials) {
  engine::GameObject* table = engine::GameObject::Create("Decals");
  auto* decals = table->AddComponent<Brannoc::BulletDecals>();
  for (const std::string& m : materials) {
    engine::GameObject* hole = engine::GameObject::Create("Hole " + m);
    hole->transform()->SetPosition({0, -100, 0});  // the template itself stays out of the way
    hole->transform()->SetLocalScale({0.06f, 0.002f, 0.06f});
    Brannoc::BulletDecals::DecalProperty p;
    p.name = m;
    p.surfacePhysicMaterial.name = m;
    p.decalTemplates.emplace_back(hole);
    decals->decalProperties.push_back(p);
  }
  return decals;
}

Brannoc::EnemyWeapon* BulletTest::Weapon(const engine::Vector3& position) {
  engine::GameObject* gun = engine::GameObject::Create("Gun");
  gun->transform()->SetPosition(position);
  auto* weapon = gun->AddComponent<Brannoc::EnemyWeapon>();
  engine::GameObject* muzzle = engine::GameObject::Create("Muzzle");
  muzzle->transform()->SetParent(gun->transform(), false);
  weapon->BulletPosition = muzzle->transform();
  weapon->BulletTemplate = Template<Brannoc::EnemyBullet>(100.0f)->gameObject();
  return weapon;
}

int BulletTest::Count(const std::string& name) const {
  int n = 0;
  // Exact name and active in the hierarchy: templates that are switched off add nothing, and a
  // copy named "Hole Metal(Clone)" is not counted for "Hole Metal".
  for (engine::Scene* s : engine::ObjectOps::SearchScenes())
    for (engine::GameObject* go : s->AllObjects(true)) n += go->name == name && go->activeInHierarchy();
  return n;
}

}  // namespace bullettest

ENGINE_REGISTER_NS(bullettest, ProbeBullet) {}
