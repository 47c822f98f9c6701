#pragma once
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

struct TimedInputEvent {
  float time = 0.0f;  // seconds of unscaled game time
  InputEvent event;
  int line = 0;       // source line, for messages
};

// A list of timed device events, one a line (see engine/input/InputScript.md):
//   0.50 key down W
//   1.0  mouse move 320 240
//   2.0  axis Horizontal 1   # comments start with '#'
// Events keep their file order; times may not go backwards.
class InputScript {
 public:
  std::vector<TimedInputEvent> events;

  // false with "line N: ..." for the first bad entry; nothing is kept then.
  bool Parse(const std::string& text, std::string& error);
  bool Load(const std::string& path, std::string& error);  // a file path (not a content path)
  std::string Text() const;
  void Add(float time, const InputEvent& e) { events.push_back({time, e, 0}); }
  float duration() const { return events.empty() ? 0.0f : events.back().time; }
};

// Writes what the input system applies, in the script format, so a session can be replayed.
class InputRecorder {
 public:
  void Record(float time, const InputEvent& e) { script_.Add(time, e); }
  const InputScript& script() const { return script_; }
  std::string Text() const { return script_.Text(); }
  bool Save(const std::string& path, std::string& error) const;
  void Clear() { script_.events.clear(); }

 private:
  InputScript script_;
};

}  // namespace engine
