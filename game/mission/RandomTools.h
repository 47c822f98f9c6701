#pragma once
#include <numeric>
#include <vector>

#include "engine/runtime/Random.h"

// Random picks of level content from the runtime's seeded random source.
class RandomTools {
 public:
  // A partial shuffle: `count` distinct values in random order. Asking for as many as there are,
  // or more, gives all but one (the levels were tuned with that).
  template <class T>
  static std::vector<T> PickRandom(const std::vector<T>& values, int count) {
    std::vector<T> result;
    const int n = static_cast<int>(values.size());
    if (n == 0) return result;
    std::vector<int> index(n);
    std::iota(index.begin(), index.end(), 0);
    const int k = count < n ? count : n - 1;
    for (int j = 0; j < k; ++j) {
      const int r = engine::Random::RangeInt(j, n);
      std::swap(index[j], index[r]);
      result.push_back(values[index[j]]);
    }
    return result;
  }
};
