#pragma once
#include <cstdint>
#include <limits>

// Stored counters (coins, cleared levels) are 32-bit ints in the preferences store; sums are
// done wide and clamped so a corrupt or huge stored value can never wrap to a negative one.
inline int ClampToInt(int64_t v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

inline int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<int64_t>(a) + b); }
