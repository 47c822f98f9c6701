#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/ContactTracker.h"

class btDispatcher;

namespace engine {

// Reads the touching pairs of a step out of Bullet's contact manifolds: one Touch per collider
// pair and kind (a body's manifold is split by the compound child each point belongs to), with
// the points and impulse of solid contacts.
class TouchCollector {
 public:
  void Collect(btDispatcher& dispatcher, std::vector<ContactTracker::Touch>& out);

 private:
  struct Key {
    uint64_t ids;  // lower id << 32 | higher id
    bool trigger;
    bool operator==(const Key& o) const { return ids == o.ids && trigger == o.trigger; }
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return std::hash<uint64_t>()(k.ids ^ (k.trigger ? 0x9E3779B97F4A7C15ull : 0)); }
  };
  std::unordered_map<Key, size_t, KeyHash> slots_;  // slot of each pair in `out`, kept for its buckets
};

}  // namespace engine
