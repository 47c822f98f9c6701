/*
 * Keeps the ignored pairs twice: as a set that answers whether a pair is ignored, and as partner
 * lists per handle, so counting or forgetting one handle needs no scan of the set. Set must change
 * both together.
 */
#include "engine/physics/IgnoredPairs.h"

#include <algorithm>

#include "engine/physics/Collider.h"

namespace engine {

uint64_t IgnoredPairs::HandleOf(const Collider* c) {
  // Slot 2 with generation 5 gives 0x200000005.
  return static_cast<uint64_t>(c->refSlot()) << 32 | c->refGeneration();
}

bool IgnoredPairs::Set(uint64_t a, uint64_t b, bool ignore) {
  if (ignore) {
    if (!pairs_.insert(Key(a, b)).second) return false;
    partners_[a].push_back(b);
    // A handle paired with itself is listed once, so Count stays right.
    if (a != b) partners_[b].push_back(a);
    return true;
  }
  if (pairs_.erase(Key(a, b)) == 0) return false;
  Unlink(a, b);
  if (a != b) Unlink(b, a);
  return true;
}

int IgnoredPairs::Count(uint64_t h) const {
  if (pairs_.empty()) return 0;
  auto it = partners_.find(h);
  return it == partners_.end() ? 0 : static_cast<int>(it->second.size());
}

void IgnoredPairs::Unlink(uint64_t from, uint64_t to) {
  auto it = partners_.find(from);
  if (it == partners_.end()) return;
  std::vector<uint64_t>& v = it->second;
  v.erase(std::remove(v.begin(), v.end(), to), v.end());
  if (v.empty()) partners_.erase(it);
}

}  // namespace engine
