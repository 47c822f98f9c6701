#pragma once
#include <string>
#include <vector>

#include "engine/object/ObjectOps.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/TypeInfo.h"
#include "game/enemies/AbstractBullet.h"
#include "game/enemies/BulletDecals.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyWeapon.h"
#include "ZombieFixture.h"

namespace bullettest {

// A bullet that only notes its hits.
class ProbeBullet : public Brannoc::AbstractBullet {
  ENGINE_COMPONENT(ProbeBullet, Brannoc::AbstractBullet)
 public:
  struct Hit {
    engine::Vector3 point, normal;
    std::string object;
    int frame = 0;
  };
  static std::vector<Hit>& Hits();
  void OnBulletCollision(const engine::RaycastHit& hit) override;
};

// The first-person player's bullet sensor as bullets see it. The soldier work brings the real
// type; until it is linked in, a bare stand-in of the same name takes its place.
const engine::TypeInfo& BulletDetectorType();

class BulletTest : public zombietest::ZombieTest {
 public:
  BulletTest();
  // A box of `size` at `centre` whose collider has the given material name (none when empty).
  engine::GameObject* Wall(const engine::Vector3& centre, const engine::Vector3& size, const std::string& material = "");
  // A switched-off object to copy, carrying a bullet of type T flying at `speed`.
  template <class T>
  T* Template(float speed) {
    engine::GameObject* go = engine::GameObject::Create("BulletTemplate");
    go->SetActive(false);
    T* bullet = go->AddComponent<T>();
    bullet->speed = speed;
    bullet->lifeTime = 5.0f;
    bullet->hitLayers = engine::Physics::AllLayers;
    return bullet;
  }
  // A copy of `original` made at `position` looking along +z, switched on.
  template <class T>
  T* Launch(const T* original, const engine::Vector3& position) {
    T* copy = engine::Instantiate(original, position, engine::Quaternion::identity());
    copy->gameObject()->SetActive(true);
    return copy;
  }
  // A decal table with one property per material name, each with one small dark template.
  Brannoc::BulletDecals* Decals(const std::vector<std::string>& materials);
  // A weapon with its muzzle at `position` and a template of EnemyBullet.
  Brannoc::EnemyWeapon* Weapon(const engine::Vector3& position);
  // Live objects with that name.
  int Count(const std::string& name) const;
};

}  // namespace bullettest
