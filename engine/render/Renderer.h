#pragma once
#include "engine/reflect/FieldTraits.h"
#include <memory>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/object/Behaviour.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace engine {

enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };

// Base of everything drawn in the world. Its materials are shared assets until material() or
// materials() is read: then the renderer gets its own copies, and changing them changes only
// this renderer.
class Renderer : public Behaviour {
  ENGINE_COMPONENT(Renderer, Behaviour)

 public:
  Renderer() = default;
  ~Renderer() override;

  std::vector<std::shared_ptr<Material>> sharedMaterials;  // "materials" in scene files
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  int sortingOrder = 0;

  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of the first material, made on first use.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m);
  // Own copies of every material.
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> ms);
  bool HasInstancedMaterial(size_t index) const { return index < instanced_.size() && instanced_[index]; }

  // World-space box around what is drawn.
  virtual Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The box in the object's own space; the base draws nothing.
  virtual Bounds LocalBounds() const { return {}; }

 private:
  std::shared_ptr<Material> Instance(size_t index);
  std::vector<bool> instanced_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadowCastingMode, {"Off", 0}, {"On", 1}, {"TwoSided", 2}, {"ShadowsOnly", 3})
