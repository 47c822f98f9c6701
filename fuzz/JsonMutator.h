#pragma once
// Mutations for the JSON readers' fuzz targets. Byte edits and dictionary splices almost never
// turn a number into a list, or a list into null, while the rest of the document stays valid; the
// readers' worst faults were all of that kind. Most mutations here parse the input, pick one
// value and swap it for a value of another kind or an extreme number, delete a key or an entry,
// or copy another part of the document over it, then write the document back. The rest are
// libFuzzer's own (bytes and the -dict= tokens), so broken syntax is still tried.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/JsonRead.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace fuzzsupport {

// Written as raw text: nlohmann cannot hold 1e400 and would rewrite 9.3e18 or -0.0.
inline const char* const kJsonSwaps[] = {
    "\"x\"",       "\"\"",          "[]",         "{}",          "null",     "true",          "false",
    "-1",          "0",             "1",          "0.5",         "-0.0",     "2147483647",    "2147483648",
    "-2147483649", "4294967296",    "1099511627776", "9.3e18",   "1e30",     "-1e30",         "1e39",
    "1e400",       "-1e400",        "[0, 0, 0]",  "[1e39, 0, 0]", "[\"x\", 0, 0]", "{\"ref\": 1e30}",
    "{\"ref\": -1}", "[[[[[[[[[[[[[[[[0]]]]]]]]]]]]]]]]",
};

inline size_t MutateJson(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
  std::minstd_rand rng(seed);
  if (rng() % 5 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  nlohmann::json doc;
  std::string why;
  if (!engine::JsonRead::Parse(std::string(reinterpret_cast<const char*>(data), size), doc, why))
    return LLVMFuzzerMutate(data, size, maxSize);

  // Every value, without recursion (the depth limit keeps this small enough).
  std::vector<nlohmann::json*> nodes, stack{&doc};
  while (!stack.empty()) {
    nlohmann::json* n = stack.back();
    stack.pop_back();
    nodes.push_back(n);
    if (n->is_structured())
      for (auto& child : *n) stack.push_back(&child);
  }
  nlohmann::json& target = *nodes[rng() % nodes.size()];
  static const char* const kMarker = "@@fuzz-swap@@";
  const char* raw = nullptr;
  switch (rng() % 6) {
    case 0:
    case 1:
    case 2:  // a value of another kind, or a number out of every range
      raw = kJsonSwaps[rng() % (sizeof(kJsonSwaps) / sizeof(kJsonSwaps[0]))];
      target = kMarker;
      break;
    case 3:  // a key or an entry gone
      if (target.is_object() && !target.empty()) {
        auto it = target.begin();
        std::advance(it, static_cast<long>(rng() % target.size()));
        target.erase(it);
      } else if (target.is_array() && !target.empty()) {
        target.erase(rng() % target.size());
      } else {
        raw = "null";
        target = kMarker;
      }
      break;
    case 4: {  // another part of the document here (a whole object where a number was, ...)
      const nlohmann::json copy = *nodes[rng() % nodes.size()];
      target = copy;
      break;
    }
    default:  // a whole number one past a limit
      if (target.is_number()) {
        static const char* const kEdges[] = {"-2147483648", "2147483647", "31", "32", "4096", "4097", "16777217"};
        raw = kEdges[rng() % (sizeof(kEdges) / sizeof(kEdges[0]))];
        target = kMarker;
      } else {
        return LLVMFuzzerMutate(data, size, maxSize);
      }
      break;
  }
  std::string text = doc.dump();
  if (raw) {
    const std::string quoted = std::string("\"") + kMarker + "\"";
    const size_t at = text.find(quoted);
    if (at != std::string::npos) text.replace(at, quoted.size(), raw);
  }
  if (text.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, text.data(), text.size());
  return text.size();
}

}  // namespace fuzzsupport

// Each JSON target includes this once: libFuzzer calls it instead of its own mutator.
#define FUZZ_JSON_MUTATOR                                                                            \
  extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) { \
    return fuzzsupport::MutateJson(data, size, maxSize, seed);                                      \
  }
