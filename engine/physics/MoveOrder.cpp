#include "engine/physics/MoveOrder.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsEntries.h"

namespace engine {

namespace {

// Longer than any crowd; past it moves are not learnt.
constexpr size_t kMoveOrderMax = 1u << 14;

}  // namespace

void MoveOrder::Moving(ColliderEntry& e) {
  // The first mover again without a restart: a new round (moves made outside fixed steps).
  if (at_ > 0 && !order_.empty() && order_[0] == &e) at_ = 0;
  if (at_ < order_.size() && order_[at_] != &e) order_.resize(at_);
  if (at_ == order_.size()) {
    if (order_.size() >= kMoveOrderMax) return;
    order_.push_back(&e);
  }
  ++at_;
  LoadAhead();
}

// Each mover's records are reached through pointers held by others (entry, then its collider,
// Bullet object and neighbour list, then their objects, then theirs), so each level is loaded a
// move before the next level reads it.
void MoveOrder::LoadAhead() const {
  const size_t n = order_.size();
  if (at_ + 4 < n) PrefetchLines(order_[at_ + 4], sizeof(ColliderEntry));
  if (at_ + 3 < n) {
    const ColliderEntry& e = *order_[at_ + 3];
    if (e.controller) PrefetchLines(e.controller, sizeof(CharacterController));
    if (e.object) PrefetchLines(e.object.get(), sizeof(btCollisionObject));
    if (!e.neighbours.empty()) PrefetchLines(e.neighbours.data(), e.neighbours.size() * sizeof(WorldObjectTag*));
    if (e.leaf) __builtin_prefetch(e.leaf);
  }
  if (at_ + 2 < n) {
    const ColliderEntry& e = *order_[at_ + 2];
    if (e.controller) PrefetchLines(e.controller->gameObject(), sizeof(GameObject));
    if (e.object) __builtin_prefetch(e.object->getBroadphaseHandle());
    for (const WorldObjectTag* t : e.neighbours) __builtin_prefetch(t);
  }
  if (at_ + 1 < n) {
    const ColliderEntry& e = *order_[at_ + 1];
    if (e.controller) {
      const GameObject* go = e.controller->gameObject();
      PrefetchLines(go->transform(), sizeof(Transform));
      for (const auto& c : go->components()) __builtin_prefetch(c.get());
    }
    if (e.object)
      if (const auto* proxy = static_cast<const btDbvtProxy*>(e.object->getBroadphaseHandle()))
        __builtin_prefetch(proxy->leaf);
  }
}

}  // namespace engine
