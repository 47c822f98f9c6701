/*
 * Registers the path and line switches with their colours by name, so that stored values can be
 * matched to them.
 */
#include "game/enemies/DrawGizmos.h"

namespace Korvane {

void DrawGizmos::Reflect(engine::RecordBuilder<DrawGizmos>& b) {
  b.Field("drawPathToCurrentTarget", &DrawGizmos::drawPathToCurrentTarget)
      .Field("pathGizmoColor", &DrawGizmos::pathGizmoColor)
      .Field("drawLineToCurrentTarget", &DrawGizmos::drawLineToCurrentTarget)
      .Field("lineGizmoColor", &DrawGizmos::lineGizmoColor);
}

}  // namespace Korvane
