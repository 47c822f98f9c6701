#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/FieldTraits.h"

namespace Brannoc {

// Which decals a surface gets from a bullet. A table that bullets share: it sits on a prefab of
// its own, and bullets name that prefab.
class BulletDecals : public engine::Behaviour {
  ENGINE_COMPONENT(BulletDecals, engine::Behaviour)

 public:
  struct DecalProperty {
    std::string name;  // for the designer only
    engine::PhysicMaterial surfacePhysicMaterial;
    std::vector<engine::Ref<engine::GameObject>> decalTemplates;
    static void Reflect(engine::RecordBuilder<DecalProperty>& b);
  };

  float destroyTime = 7.5f;  // seconds a decal without a particle effect lives
  std::vector<DecalProperty> decalProperties;

  // Copies the templates of every property whose material name the hit collider's material name
  // contains, at the hit point, turned so their up axis is the surface normal, as children of the
  // hit object. A collider without a material gets none.
  void Place(const engine::RaycastHit& hit) const;
};

}  // namespace Brannoc
