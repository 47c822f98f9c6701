#pragma once
#include <cstdint>

namespace engine {

// Seeded random source (one per runtime). Range(int a, int b) is uniform in [a, b);
// Range(float a, float b) and value include both ends.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { InitState(seed); }
  void InitState(uint64_t seed);
  uint32_t NextU32();
  int Range(int minInclusive, int maxExclusive);
  float Range(float minInclusive, float maxInclusive);
  float value();  // [0, 1]
  uint64_t seed() const { return seed_; }

  // The runtime's source, for game code.
  static Random& Shared();
  static int RangeInt(int a, int b) { return Shared().Range(a, b); }
  static float RangeFloat(float a, float b) { return Shared().Range(a, b); }
  static float Value() { return Shared().value(); }

 private:
  uint64_t seed_ = 1;
  uint64_t state_ = 0;
};

}  // namespace engine
