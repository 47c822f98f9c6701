/*
 * Turns a seed into a repeatable number stream; the range and float helpers build on NextU32, and
 * Shared falls back to a static source when no runtime exists.
 */
#include "engine/runtime/Random.h"

#include "engine/runtime/Runtime.h"

namespace engine {

void Random::InitState(uint64_t seed) {
  seed_ = seed;
  state_ = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
}

// SplitMix64: small, fast and well distributed; the same seed gives the same game.
uint32_t Random::NextU32() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Scales 32 random bits to the span by a multiply and shift: for Range(0, 10), a draw of 2^31
  // gives 5. The 64-bit span holds even the full int range.
  return static_cast<int>(minInclusive + static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

// The top 24 bits fit a float exactly, and their maximum, 16777215, gives 1.0.
float Random::value() { return static_cast<float>(NextU32() >> 8) / 16777215.0f; }

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

Random& Random::Shared() {
  static Random fallback;
  Runtime* rt = Runtime::Current();
  return rt ? rt->random() : fallback;
}

}  // namespace engine
