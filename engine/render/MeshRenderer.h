#pragma once
#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
  ENGINE_COMPONENT(MeshRenderer, Renderer)

 protected:
  Bounds LocalBounds() const override;
};

}  // namespace engine
