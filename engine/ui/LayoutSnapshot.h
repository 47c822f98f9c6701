#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform;
class Transform;

// Everything the layout pass and the draw-list walk read below one canvas, flattened in one walk:
// the tree (objects, active flags, order), each rectangle's fields, the sizes graphics ask for,
// and the settings of layout groups, layout elements, fitters and nested canvases. Game code
// writes texts, flags and fields directly, often the same value every frame, so two snapshots
// are compared by value instead of trusting setters to report changes.
class LayoutSnapshot {
 public:
  // The root's own position is left out: sync it first.
  void Capture(RectTransform* root);
  void Clear() {
    words_.clear();
    readsCurrentSizes_ = false;
  }
  // Some active group below places by sizes the pass itself may still change: one pass over
  // this state may not be the last. Otherwise every size a pass reads is final when read.
  bool readsCurrentSizes() const { return readsCurrentSizes_; }
  bool operator==(const LayoutSnapshot& o) const { return words_ == o.words_; }
  void swap(LayoutSnapshot& o) noexcept {
    words_.swap(o.words_);
    std::swap(readsCurrentSizes_, o.readsCurrentSizes_);
  }

  // For components to add their own settings.
  void Add(uint32_t v) { words_.push_back(v); }
  void Add(int v) { Add(static_cast<uint32_t>(v)); }
  void Add(bool v) { Add(v ? 1u : 0u); }
  void Add(float v);
  void Add(Vector2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(const Object* o) {
    // Slot and generation: a new object at a freed address still reads as a change.
    Add(o ? o->refSlot() : 0u);
    Add(o ? o->refGeneration() : 0u);
  }

 private:
  void Walk(const Transform* t, bool root);
  void AddRect(const RectTransform& r, bool root);
  std::vector<uint32_t> words_;
  bool readsCurrentSizes_ = false;
};

}  // namespace engine
