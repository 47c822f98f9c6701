#include "engine/physics/QueryScene.h"

#include <cassert>
#include <cstring>

namespace engine {

namespace {
// Moving colliders get leaves this much larger than their box, so most steps leave the tree be.
constexpr float kMovingMargin = 0.1f;
// A moving collider's leaf also reaches this many of its last moves ahead.
constexpr float kMovesAhead = 6.0f;
// Every leaf is a little larger than its box, so rounding never culls a ray that grazes it.
constexpr float kLeafSlack = 1e-4f;
// Rebuilt trees split down to this many leaves, then pair them by smallest box (whose cost
// grows with the cube of the count).
constexpr int kBottomUpLeaves = 8;
}

void QueryScene::Insert(ColliderEntry* e, int layer) {
  layer &= 31;
  btDbvtVolume v = btDbvtVolume::FromMM(e->aabbMin, e->aabbMax);
  const float grow = e->moving ? kMovingMargin : kLeafSlack;
  v.Expand(btVector3(grow, grow, grow));
  e->leaf = trees_[static_cast<size_t>(layer)].insert(v, e);
  e->leafBox = e->leaf->volume;
  e->treeLayer = layer;
  if (counts_[static_cast<size_t>(layer)]++ == 0) occupied_ |= 1u << layer;
  changed_ |= 1u << layer;
}

void QueryScene::Update(ColliderEntry* e) {
  if (!e->leaf) return;
  btDbvtVolume v = btDbvtVolume::FromMM(e->aabbMin, e->aabbMax);
  btDbvt& tree = trees_[static_cast<size_t>(e->treeLayer)];
  // Only these updates change a leaf's box (rebuilds keep the leaves), so the copy stays exact.
  assert(std::memcmp(&e->leafBox, &e->leaf->volume, sizeof(btDbvtVolume)) == 0);
  if (e->moving) {
    // No change while the box stays inside the fat leaf, which reaches a few moves ahead: the
    // tree's own first test, on the copy.
    if (e->leafBox.Contain(v)) return;
    tree.update(e->leaf, v, e->lastMove * kMovesAhead, kMovingMargin);
  } else {
    v.Expand(btVector3(kLeafSlack, kLeafSlack, kLeafSlack));
    tree.update(e->leaf, v);
  }
  e->leafBox = e->leaf->volume;
}

void QueryScene::Remove(ColliderEntry* e) {
  if (!e->leaf) return;
  trees_[static_cast<size_t>(e->treeLayer)].remove(e->leaf);
  if (--counts_[static_cast<size_t>(e->treeLayer)] == 0) occupied_ &= ~(1u << e->treeLayer);
  changed_ |= 1u << e->treeLayer;
  e->leaf = nullptr;
  e->treeLayer = -1;
}

void QueryScene::Tidy() {
  // The leaves stay (entries hold them); only the nodes above them are made again.
  uint32_t ready = settling_ & ~changed_ & occupied_;
  settling_ = changed_;
  changed_ = 0;
  while (ready) {
    const int layer = __builtin_ctz(ready);
    ready &= ready - 1;
    trees_[static_cast<size_t>(layer)].optimizeTopDown(kBottomUpLeaves);
  }
}

}  // namespace engine
