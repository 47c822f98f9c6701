/*
 * Turns input script text into timed events and back, and writes recordings in that same format.
 * Parsing goes line by line: comments and blank lines drop out, the first word becomes the time,
 * and the rest goes to InputEvent::Parse. Load adds file reading and the path in front of errors.
 * Text is the inverse of Parse, and a recording is saved by writing Text through a temporary file,
 * so it can be loaded again as a script.
 */
#include "engine/input/InputScript.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

bool InputScript::Parse(const std::string& text, std::string& error) {
  std::vector<TimedInputEvent> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  float last = 0.0f;
  while (std::getline(in, raw)) {
    ++lineNo;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' cuts the line wherever
    // it stands, even inside an event's text.
    std::string line = raw.substr(0, raw.find('#'));
    size_t a = line.find_first_not_of(" \t\r");
    if (a == std::string::npos) continue;
    line = line.substr(a);
    size_t sp = line.find_first_of(" \t");
    std::string timeText = line.substr(0, sp);
    std::string rest = sp == std::string::npos ? "" : line.substr(sp + 1);
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return false;
    };
    float t = 0.0f;
    try {
      size_t used = 0;
      t = std::stof(timeText, &used);
      // std::stof stops at the first character it can't use: "1.5x" reads as 1.5 with used 3 of 4,
      // so this check refuses it.
      if (used != timeText.size()) return fail("bad time \"" + timeText + "\"");
    } catch (...) {
      return fail("bad time \"" + timeText + "\"");
    }
    // std::stof also accepts "nan" and "inf". A NaN would slip past the order check below, since
    // comparisons with it are false.
    if (!std::isfinite(t) || t < 0.0f) return fail("time must be 0 or more");
    if (t < last) return fail("time " + timeText + " is earlier than the line before");
    last = t;
    TimedInputEvent e;
    e.time = t;
    e.line = lineNo;
    std::string why;
    if (!InputEvent::Parse(rest, e.event, why)) return fail(why);
    out.push_back(std::move(e));
  }
  // Replaced only after the last line parsed, so a failed parse leaves the earlier events
  // untouched.
  events = std::move(out);
  return true;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open input script " + path;
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (!Parse(ss.str(), error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::string InputScript::Text() const {
  std::string out;
  // Room for any finite float in fixed notation (up to 39 digits before the point): a shorter
  // buffer cut the separating space off large times and the text no longer read back.
  char stamp[64];
  for (const auto& e : events) {
    std::snprintf(stamp, sizeof stamp, "%.4f ", static_cast<double>(e.time));
    out += stamp + e.event.Format() + "\n";
  }
  return out;
}

bool InputRecorder::Save(const std::string& path, std::string& error) const {
  // Write beside, then rename: a crash mid-write leaves the previous recording intact.
  const std::string tmp = path + ".tmp";
  {
    // The stream lives in its own block so that it is closed before the rename.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot write input recording " + path;
      return false;
    }
    out << "# input recording: seconds of unscaled game time, then the event\n" << Text();
    out.flush();
    if (!out) {
      error = "cannot write input recording " + path;
      return false;
    }
  }
  if (std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::remove(tmp.c_str());
    error = "cannot write input recording " + path;
    return false;
  }
  return true;
}

}  // namespace engine
