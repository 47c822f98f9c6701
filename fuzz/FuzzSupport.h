#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/runtime/Log.h"

// Shared by the fuzz targets: inputs as text, quiet bounded logging, and a hard stop when a
// reader breaks a promise of its own (libFuzzer reports the abort with the input that caused it).
namespace fuzzsupport {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Readers log every bad input; keep only a few lines so memory stays flat over a long run.
inline void QuietLog() { engine::Log::SetMemoryLimit(16); }

[[noreturn]] inline void Broken(const std::string& what) {
  std::fprintf(stderr, "broken promise: %s\n", what.c_str());
  std::abort();
}

}  // namespace fuzzsupport
