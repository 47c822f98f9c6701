#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsEntries.h"

namespace engine {

// One bounding-volume tree of colliders per layer, so a query walks only the layers in its mask
// (a ray against the level never visits the crowd). Leaves are fattened for moving colliders so
// small moves do not touch the tree.
class QueryScene {
 public:
  QueryScene() = default;
  QueryScene(const QueryScene&) = delete;
  QueryScene& operator=(const QueryScene&) = delete;

  void Insert(ColliderEntry* e, int layer);
  void Update(ColliderEntry* e);  // after e->aabbMin/aabbMax changed
  void Remove(ColliderEntry* e);

  // Visits colliders whose leaf (grown by `radius`) the segment from + dir * [0, tMax] crosses,
  // in no particular order; `visit(entry, tMax)` may shrink tMax to prune the rest of the walk.
  template <class F>
  void Ray(uint32_t layerMask, const btVector3& from, const btVector3& dir, float radius, float& tMax,
           F&& visit) const;
  // Visits colliders whose leaf overlaps the box.
  template <class F>
  void Box(uint32_t layerMask, const btVector3& mn, const btVector3& mx, F&& visit) const;

  uint32_t occupiedLayers() const { return occupied_; }

 private:
  std::array<btDbvt, 32> trees_;
  std::array<int, 32> counts_{};
  uint32_t occupied_ = 0;
  mutable std::vector<const btDbvtNode*> stack_;
};

template <class F>
void QueryScene::Ray(uint32_t layerMask, const btVector3& from, const btVector3& dir, float radius, float& tMax,
                     F&& visit) const {
  uint32_t layers = layerMask & occupied_;
  btVector3 inv;
  for (int i = 0; i < 3; ++i) inv[i] = dir[i] != 0.0f ? 1.0f / dir[i] : 1e30f;
  while (layers) {
    const int layer = __builtin_ctz(layers);
    layers &= layers - 1;
    const btDbvtNode* root = trees_[static_cast<size_t>(layer)].m_root;
    if (!root) continue;
    stack_.clear();
    stack_.push_back(root);
    while (!stack_.empty()) {
      const btDbvtNode* n = stack_.back();
      stack_.pop_back();
      // Slab test of the segment against the node's box.
      const btVector3 mn = n->volume.Mins() - btVector3(radius, radius, radius);
      const btVector3 mx = n->volume.Maxs() + btVector3(radius, radius, radius);
      float t0 = 0.0f, t1 = tMax;
      bool miss = false;
      for (int a = 0; a < 3 && !miss; ++a) {
        float ta = (mn[a] - from[a]) * inv[a], tb = (mx[a] - from[a]) * inv[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = ta > t0 ? ta : t0;
        t1 = tb < t1 ? tb : t1;
        miss = t0 > t1;
      }
      if (miss) continue;
      if (n->isleaf()) {
        visit(static_cast<ColliderEntry*>(n->data), tMax);
      } else {
        stack_.push_back(n->childs[0]);
        stack_.push_back(n->childs[1]);
      }
    }
  }
}

template <class F>
void QueryScene::Box(uint32_t layerMask, const btVector3& mn, const btVector3& mx, F&& visit) const {
  uint32_t layers = layerMask & occupied_;
  const btDbvtVolume box = btDbvtVolume::FromMM(mn, mx);
  while (layers) {
    const int layer = __builtin_ctz(layers);
    layers &= layers - 1;
    const btDbvtNode* root = trees_[static_cast<size_t>(layer)].m_root;
    if (!root) continue;
    stack_.clear();
    stack_.push_back(root);
    while (!stack_.empty()) {
      const btDbvtNode* n = stack_.back();
      stack_.pop_back();
      if (!Intersect(n->volume, box)) continue;
      if (n->isleaf()) {
        visit(static_cast<ColliderEntry*>(n->data));
      } else {
        stack_.push_back(n->childs[0]);
        stack_.push_back(n->childs[1]);
      }
    }
  }
}

}  // namespace engine
