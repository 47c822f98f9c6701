/*
 * Registers the surface for reflection and hands baking to the runtime's NavSystem, which Awake
 * requests early so that it can react to scene activation.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavSystem.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(NavMeshSurface) {
  t.Field("settings", &NavMeshSurface::settings)
      .Field("bakeOnLoad", &NavMeshSurface::bakeOnLoad)
      .Method("Bake", &NavMeshSurface::Bake);
}

bool NavMeshSurface::Bake() { return NavSystem::Get().Bake(settings); }

void NavMeshSurface::Awake() { NavSystem::Get(); }

}  // namespace engine
