/*
 * Leaves marks where a bullet lands. Place compares the hit collider's material name with each
 * property in the table and copies the matching templates to the hit point under the hit object.
 * KeepWorldScale then undoes the parent's stretch, and each copy is given a time to go. Place does
 * not change the table, which lets bullets share it.
 */
#include "game/enemies/BulletDecals.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ParticleSystem.h"

ENGINE_REGISTER_NS(Brannoc, BulletDecals) {
  using D = Brannoc::BulletDecals;
  t.Field("destroyTime", &D::destroyTime).Field("decalProperties", &D::decalProperties);
}

namespace Brannoc {

void BulletDecals::DecalProperty::Reflect(engine::RecordBuilder<DecalProperty>& b) {
  b.Field("name", &DecalProperty::name)
      .Field("surfacePhysicMaterial", &DecalProperty::surfacePhysicMaterial)
      .Field("decalTemplates", &DecalProperty::decalTemplates);
}

namespace {
// Walls are often stretched boxes; a decal parented to one would stretch with it. Undo the
// parent's scale along each of the decal's own axes so it keeps its template's size (exact when
// the decal's axes follow the parent's, as on the faces of a box).
void KeepWorldScale(engine::Transform* decal, const engine::Vector3& wanted) {
  engine::Transform* parent = decal->parent();
  if (!parent) return;
  const engine::Vector3 s = parent->lossyScale();
  const engine::Quaternion local = decal->localRotation();
  // The decal's own axes expressed in the parent's space, where the parent's scale applies along
  // x, y and z.
  const engine::Vector3 axes[3] = {local * engine::Vector3::right(), local * engine::Vector3::up(),
                                   local * engine::Vector3::forward()};
  const float want[3] = {wanted.x, wanted.y, wanted.z};
  float out[3];
  for (int i = 0; i < 3; ++i) {
    const engine::Vector3& a = axes[i];
    // How much the parent lengthens this axis. Under a parent scaled (4, 1, 1), a decal axis along
    // x gives 4, so a wanted size of 1 becomes a local scale of 0.25.
    const float stretch = engine::Vector3(a.x * s.x, a.y * s.y, a.z * s.z).magnitude();
    // An axis the parent flattens to almost nothing keeps the template's size, which avoids a
    // division by zero.
    out[i] = stretch > 1e-6f ? want[i] / stretch : want[i];
  }
  decal->SetLocalScale({out[0], out[1], out[2]});
}
}  // namespace

void BulletDecals::Place(const engine::RaycastHit& hit) const {
  if (!hit.collider) return;
  const std::string& surface = hit.collider->material.name;
  if (surface.empty()) return;
  engine::Transform* parent = hit.transform ? hit.transform : hit.collider->transform();
  const engine::Quaternion rotation = engine::Quaternion::FromToRotation(engine::Vector3::up(), hit.normal);
  for (const DecalProperty& property : decalProperties) {
    const std::string& wanted = property.surfacePhysicMaterial.name;
    // An empty name would be found in every string, so it is ruled out first. The match is by part
    // and by case: "Metal" fits "MetalThin" but not "metal". The loop goes on after a match, so
    // several properties can leave decals for one hit.
    if (wanted.empty() || surface.find(wanted) == std::string::npos) continue;
    for (const auto& decalTemplate : property.decalTemplates) {
      const engine::GameObject* original = decalTemplate.Get();
      if (!original) continue;
      engine::GameObject* copy = engine::Instantiate(original, hit.point, rotation, parent);
      if (!copy) continue;
      // The copy is already a child of the hit object here, which KeepWorldScale needs to read the
      // parent's scale.
      KeepWorldScale(copy->transform(), original->transform()->localScale());
      const auto* effect = copy->GetComponentInChildren<engine::ParticleSystem>(true);
      engine::Destroy(copy, effect ? effect->main.duration : destroyTime);
    }
  }
}

}  // namespace Brannoc
