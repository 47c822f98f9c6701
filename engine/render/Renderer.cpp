/*
 * Holds a renderer's material slots and its place in the render world, and computes its world
 * bounds. The slots start out shared with other renderers; instanced_ runs parallel to them and
 * marks those already replaced by a private copy. Reading through material() or materials() makes
 * that copy, while sharedMaterial() hands out the slot as it is.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(Renderer) {
  t.Field("materials", &Renderer::sharedMaterials)
      .Field("shadowCastingMode", &Renderer::shadowCastingMode)
      .Field("receiveShadows", &Renderer::receiveShadows)
      .Field("sortingOrder", &Renderer::sortingOrder);
}

Renderer::~Renderer() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

void Renderer::OnEnable() { RenderWorld::Get().Add(this); }
void Renderer::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  sharedMaterials[0] = std::move(m);
  // The new material is shared again, so the next material() call copies it afresh.
  if (!instanced_.empty()) instanced_[0] = false;
}

std::shared_ptr<Material> Renderer::Instance(size_t index) {
  if (index >= sharedMaterials.size()) return nullptr;
  // The slots can be filled without touching the flags, so the flags catch up here.
  if (instanced_.size() < sharedMaterials.size()) instanced_.resize(sharedMaterials.size(), false);
  if (!instanced_[index]) {
    // Default() returns by value, so the conditional yields a pointer of its own, which keeps the
    // source alive after the slot is overwritten.
    const std::shared_ptr<Material>& source = sharedMaterials[index] ? sharedMaterials[index] : Material::Default();
    auto copy = std::make_shared<Material>(*source);
    copy->name = source->name + " (Instance)";
    sharedMaterials[index] = copy;
    instanced_[index] = true;
  }
  return sharedMaterials[index];
}

std::shared_ptr<Material> Renderer::material() {
  // An empty slot makes Instance copy the default material, so a renderer without materials still
  // gets one; materials() returns an empty list instead.
  if (sharedMaterials.empty()) sharedMaterials.push_back(nullptr);
  return Instance(0);
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

std::vector<std::shared_ptr<Material>> Renderer::materials() {
  std::vector<std::shared_ptr<Material>> out;
  for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(Instance(i));
  return out;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> ms) {
  sharedMaterials = std::move(ms);
  instanced_.assign(sharedMaterials.size(), false);
}

Bounds Renderer::bounds() const {
  Bounds local = LocalBounds();
  const Transform* t = transform();
  if (!t) return local;
  const Matrix4x4& m = t->localToWorldMatrix();
  // Starts from the transformed centre with no size, so the box grows only around the object and
  // not from the world origin.
  Bounds out{m.MultiplyPoint3x4(local.center), {}};
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose the signs: 5 gives +x, -y, +z. All eight corners are needed under
    // rotation: a 1 m cube turned 45 degrees about y becomes about 1.41 m wide in x and z.
    Vector3 corner = local.center + Vector3((i & 1) ? local.extents.x : -local.extents.x,
                                            (i & 2) ? local.extents.y : -local.extents.y,
                                            (i & 4) ? local.extents.z : -local.extents.z);
    out.Encapsulate(m.MultiplyPoint3x4(corner));
  }
  return out;
}

}  // namespace engine
