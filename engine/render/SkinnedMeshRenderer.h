#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// A character's body. Headless it is its primitive shape; the animator moves its bones.
class SkinnedMeshRenderer : public Renderer {
  ENGINE_COMPONENT(SkinnedMeshRenderer, Renderer)

 public:
  PrimitiveType mesh = PrimitiveType::Capsule;
  Ref<Transform> rootBone;

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
