/*
 * Keeps log lines in memory behind one mutex and copies them to stderr and a file when those are
 * switched on. Write stamps a line with the last published frame and time, outputs it, then trims
 * the oldest lines to the limit. Readers get copies made under the lock, so later writes leave
 * their results alone.
 */
#include "engine/runtime/Log.h"

#include <atomic>
#include <deque>

namespace engine {

struct Log::State {
  std::mutex mutex;
  std::deque<LogLine> lines;
  size_t limit = 200000;
  std::atomic<int> frame{0};
  std::atomic<float> time{0.0f};
  bool echo = false;
  FILE* file = nullptr;
};

Log::State& Log::state() {
  static State s;
  return s;
}

static const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    default: return "info";
  }
}

void Log::Write(LogLevel level, const std::string& text) {
  State& s = state();
  LogLine line{level, text, s.frame.load(std::memory_order_relaxed), s.time.load(std::memory_order_relaxed)};
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.echo) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
  if (s.file) {
    std::fprintf(s.file, "%d %.4f %s %s\n", line.frame, static_cast<double>(line.time), LevelName(level), text.c_str());
    // Flushing line by line hands the text to the system, so it outlasts a crash of the process.
    std::fflush(s.file);
  }
  s.lines.push_back(std::move(line));
  while (s.lines.size() > s.limit) s.lines.pop_front();
}

std::vector<LogLine> Log::Lines() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return {s.lines.begin(), s.lines.end()};
}

std::vector<std::string> Log::Texts() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  std::vector<std::string> out;
  out.reserve(s.lines.size());
  for (const auto& l : s.lines) out.push_back(l.text);
  return out;
}

bool Log::Contains(const std::string& fragment) { return Count(fragment) > 0; }

// Counts matching lines, not matches: a line holding the fragment twice adds one, and an empty
// fragment matches every line.
int Log::Count(const std::string& fragment) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  int n = 0;
  for (const auto& l : s.lines)
    if (l.text.find(fragment) != std::string::npos) ++n;
  return n;
}

void Log::Clear() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.lines.clear();
}

void Log::SetStamp(int frame, float time) {
  State& s = state();
  s.frame.store(frame, std::memory_order_relaxed);
  s.time.store(time, std::memory_order_relaxed);
}

void Log::SetEcho(bool echoToStderr) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.echo = echoToStderr;
}

bool Log::OpenFile(const std::string& path) {
  State& s = state();
  FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    // Error takes the same non-recursive mutex inside Write, so this must run before the lock
    // below or it would deadlock. A file opened earlier stays in use.
    Error("Log: cannot open log file " + path + "; logging to memory only");
    return false;
  }
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = f;
  return true;
}

void Log::CloseFile() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetMemoryLimit(size_t lines) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A limit of 0 becomes 1. Lines over a lowered limit go at the next Write, not here.
  s.limit = lines == 0 ? 1 : lines;
}

}  // namespace engine
