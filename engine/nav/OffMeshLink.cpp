/*
 * Registers the link's fields for reflection; the class runs no logic itself, since NavSystem
 * polls `activated` and the enabled state.
 */
#include "engine/nav/OffMeshLink.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(OffMeshLink) {
  t.Field("startTransform", &OffMeshLink::startTransform)
      .Field("endTransform", &OffMeshLink::endTransform)
      .Field("biDirectional", &OffMeshLink::biDirectional)
      .Field("activated", &OffMeshLink::activated)
      .Field("costOverride", &OffMeshLink::costOverride)
      .Field("area", &OffMeshLink::area);
}

}  // namespace engine
