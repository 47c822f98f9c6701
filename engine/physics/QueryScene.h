#pragma once
#include <algorithm>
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

  // Once a step: a layer whose colliders came or went before the last step and not since has
  // its tree built again from the top. A tree grown one insert at a time makes long rays visit
  // many nodes; a layer that keeps changing keeps its tree as it grows.
  void Tidy();

 private:
  std::array<btDbvt, 32> trees_;
  std::array<int, 32> counts_{};
  uint32_t occupied_ = 0;
  uint32_t changed_ = 0;   // layers with inserts or removals since the last Tidy
  uint32_t settling_ = 0;  // layers changed before the last Tidy and not since
  mutable std::vector<const btDbvtNode*> stack_;
};

template <class F>
void QueryScene::Ray(uint32_t layerMask, const btVector3& from, const btVector3& dir, float radius, float& tMax,
                     F&& visit) const {
  uint32_t layers = layerMask & occupied_;
  // Three plain lanes and a stack kept in locals: btVector3's arithmetic works on four lanes (its
  // padding too) and the member stack is reloaded after every store, which made the node test of
  // a long ray several times its needed cost.
  const float ix = dir.x() != 0.0f ? 1.0f / dir.x() : 1e30f;
  const float iy = dir.y() != 0.0f ? 1.0f / dir.y() : 1e30f;
  const float iz = dir.z() != 0.0f ? 1.0f / dir.z() : 1e30f;
  const float ox = from.x(), oy = from.y(), oz = from.z();
  while (layers) {
    const int layer = __builtin_ctz(layers);
    layers &= layers - 1;
    const btDbvtNode* root = trees_[static_cast<size_t>(layer)].m_root;
    if (!root) continue;
    if (stack_.size() < 64) stack_.resize(64);
    const btDbvtNode** stack = stack_.data();
    size_t capacity = stack_.size(), top = 0;
    stack[top++] = root;
    while (top > 0) {
      const btDbvtNode* n = stack[--top];
      // Slab test of the segment against the node's box (grown by radius), all three axes
      // without a branch: the walk of a long ray visits many nodes, and which axis rejects one
      // is hard to predict.
      const btVector3& lo = n->volume.Mins();
      const btVector3& hi = n->volume.Maxs();
      const float ax = (lo.x() - radius - ox) * ix, bx = (hi.x() + radius - ox) * ix;
      const float ay = (lo.y() - radius - oy) * iy, by = (hi.y() + radius - oy) * iy;
      const float az = (lo.z() - radius - oz) * iz, bz = (hi.z() + radius - oz) * iz;
      const float t0 = std::max(std::max(0.0f, std::min(ax, bx)), std::max(std::min(ay, by), std::min(az, bz)));
      const float t1 = std::min(std::min(tMax, std::max(ax, bx)), std::min(std::max(ay, by), std::max(az, bz)));
      if (t0 > t1) continue;
      if (n->isleaf()) {
        visit(static_cast<ColliderEntry*>(n->data), tMax);
        continue;
      }
      if (top + 2 > capacity) {
        stack_.resize(capacity * 2);
        stack = stack_.data();
        capacity = stack_.size();
      }
      stack[top++] = n->childs[0];
      stack[top++] = n->childs[1];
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
