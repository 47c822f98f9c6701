#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Collider;

// The collider pairs IgnoreCollision set, keyed by generation-checked handles: an instance id
// is reused after its collider dies, and the new collider must not inherit the old one's pairs.
// Pairs of a destroyed collider are forgotten when it goes.
class IgnoredPairs {
 public:
  static uint64_t HandleOf(const Collider* c);

  // Returns whether the set changed.
  bool Set(uint64_t a, uint64_t b, bool ignore);
  bool Has(uint64_t a, uint64_t b) const { return !pairs_.empty() && pairs_.count(Key(a, b)) != 0; }
  // How many pairs name this handle (0 lets the collision filter skip the look-up).
  int Count(uint64_t h) const;
  // Drops every pair of `h`; `partnerLost(partner)` is called for each partner.
  template <class F>
  void Forget(uint64_t h, F&& partnerLost);
  bool empty() const { return pairs_.empty(); }

 private:
  struct PairKey {
    uint64_t lo, hi;
    bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
  };
  struct PairHash {
    size_t operator()(const PairKey& k) const { return std::hash<uint64_t>()(k.lo * 0x9E3779B97F4A7C15ull ^ k.hi); }
  };
  static PairKey Key(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }
  void Unlink(uint64_t from, uint64_t to);

  std::unordered_set<PairKey, PairHash> pairs_;
  std::unordered_map<uint64_t, std::vector<uint64_t>> partners_;
};

template <class F>
void IgnoredPairs::Forget(uint64_t h, F&& partnerLost) {
  auto it = partners_.find(h);
  if (it == partners_.end()) return;
  const std::vector<uint64_t> partners = std::move(it->second);
  partners_.erase(it);
  for (uint64_t p : partners) {
    pairs_.erase(Key(h, p));
    Unlink(p, h);
    partnerLost(p);
  }
}

}  // namespace engine
