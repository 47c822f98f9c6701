/*
 * Takes its local box from the sibling MeshFilter, looked up afresh on each call; without one the
 * box is empty.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(MeshRenderer) {}

Bounds MeshRenderer::LocalBounds() const {
  const MeshFilter* f = gameObject() ? gameObject()->GetComponent<MeshFilter>() : nullptr;
  return f ? PrimitiveBounds(f->mesh) : Bounds{};
}

}  // namespace engine
