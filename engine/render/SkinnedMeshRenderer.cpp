/*
 * Exposes the mesh and root bone to reflection and takes the local box from the primitive shape.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(SkinnedMeshRenderer) {
  t.Field("mesh", &SkinnedMeshRenderer::mesh).Field("rootBone", &SkinnedMeshRenderer::rootBone);
}

Bounds SkinnedMeshRenderer::LocalBounds() const { return PrimitiveBounds(mesh); }

}  // namespace engine
