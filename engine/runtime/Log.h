#pragma once
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
  int frame = 0;       // frameCount when written
  float time = 0.0f;   // game time when written
};

// The platform log. Every line is kept in memory (tests read them), optionally echoed to stderr and
// appended to a file with its frame number and game time. Thread-safe: vendor callbacks may log
// from their own threads.
class Log {
 public:
  static void Info(const std::string& text) { Write(LogLevel::Info, text); }
  static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
  static void Error(const std::string& text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, const std::string& text);

  static std::vector<LogLine> Lines();
  static std::vector<std::string> Texts();  // the texts alone, in order
  static bool Contains(const std::string& fragment);
  static int Count(const std::string& fragment);
  static void Clear();

  // The frame number and game time written with each line; the runtime publishes them each
  // frame (atomics, since vendor threads log too).
  static void SetStamp(int frame, float time);
  static void SetEcho(bool echoToStderr);
  // Appends every later line to the file; returns false (and logs) when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Keeps memory bounded in long runs: the oldest lines go first.
  static void SetMemoryLimit(size_t lines);

 private:
  struct State;
  static State& state();
};

}  // namespace engine
