#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

// The layout pass over a rectangle and everything below it: sizes from the leaves up (a layout
// element's own values win over its content's), then fitters and groups from the root down.
// The UI system runs it on a canvas whenever something the pass reads has changed; game code
// that reads sizes right after changing a list calls it itself.
struct LayoutRebuilder {
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // The sizes one rectangle asks for, computed on the spot.
  static LayoutSizes GetSizes(RectTransform* rect);
  static float GetPreferredWidth(RectTransform* rect) { return GetSizes(rect).preferred.x; }
  static float GetPreferredHeight(RectTransform* rect) { return GetSizes(rect).preferred.y; }
};

}  // namespace engine
