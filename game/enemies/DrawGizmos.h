#pragma once
#include "engine/math/Color.h"
#include "engine/reflect/FieldTraits.h"

namespace Korvane {

// Debug-line switches for the AI's path and the line to its goal. The engine has no debug-line
// drawing yet, so they are kept for the scene files and drawn by nothing.
struct DrawGizmos {
  bool drawPathToCurrentTarget = true;
  engine::Color pathGizmoColor{0, 1, 1, 1};  // cyan
  bool drawLineToCurrentTarget = true;
  engine::Color lineGizmoColor = engine::Color::green();

  static void Reflect(engine::RecordBuilder<DrawGizmos>& b);
};

}  // namespace Korvane
