/*
 * Registers the two animator bool names of an off-mesh link as reflected fields.
 */
#include "game/enemies/OffMeshLinkIdentifier.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Dravik, OffMeshLinkIdentifier) {
  t.Field("startBoolName", &Dravik::OffMeshLinkIdentifier::startBoolName)
      .Field("endBoolName", &Dravik::OffMeshLinkIdentifier::endBoolName);
}
