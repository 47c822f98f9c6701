/*
 * Converts input events to short lines of text and back. Format writes the word order that Parse
 * expects, for example "mouse down 1". Parse splits the line at white space, picks a branch by the
 * first word and, for most kinds, the second, and checks the word count before it reads the
 * numbers. It fills a local event and copies it out only on success, so a failed call sets the
 * error and leaves the caller's event alone.
 */
#include "engine/input/InputEvent.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <vector>

namespace engine {

namespace {
std::string Num(float v) {
  std::ostringstream s;
  // Nine significant digits are enough to get the same float back when the text is read again;
  // 0.1f is written as 0.100000001.
  s << std::setprecision(9) << v;
  return s.str();
}

bool ToFloat(const std::string& t, float& v) {
  try {
    size_t used = 0;
    v = std::stof(t, &used);
    // stof stops at the first character it can't use, and it accepts "inf" and "nan". "1.5x" uses
    // 3 of 4 characters and is refused; text with no number throws and ends in the catch.
    return used == t.size() && std::isfinite(v);
  } catch (...) {
    return false;
  }
}

bool ToInt(const std::string& t, int& v) {
  try {
    size_t used = 0;
    v = std::stoi(t, &used);
    // "2.5" is read as 2 with one of its three characters used, so it is refused rather than cut
    // short.
    return used == t.size();
  } catch (...) {
    return false;
  }
}
}  // namespace

std::string InputEvent::Format() const {
  switch (type) {
    case Type::KeyDown: return std::string("key down ") + KeyCodeName(key);
    case Type::KeyUp: return std::string("key up ") + KeyCodeName(key);
    case Type::MouseMove: return "mouse move " + Num(position.x) + " " + Num(position.y);
    case Type::MouseDelta: return "mouse delta " + Num(delta.x) + " " + Num(delta.y);
    case Type::MouseDown: return "mouse down " + std::to_string(button);
    case Type::MouseUp: return "mouse up " + std::to_string(button);
    case Type::MouseWheel: return "mouse wheel " + Num(delta.x) + " " + Num(delta.y);
    case Type::TouchDown: return "touch down " + std::to_string(finger) + " " + Num(position.x) + " " + Num(position.y);
    case Type::TouchMove: return "touch move " + std::to_string(finger) + " " + Num(position.x) + " " + Num(position.y);
    case Type::TouchUp: return "touch up " + std::to_string(finger);
    case Type::Axis: return "axis " + axis + " " + Num(value);
    case Type::PointerClick: return "pointer click " + Num(position.x) + " " + Num(position.y);
  }
  return "";
}

bool InputEvent::Parse(const std::string& text, InputEvent& out, std::string& error) {
  std::istringstream in(text);
  std::vector<std::string> w;
  for (std::string s; in >> s;) w.push_back(s);
  // need(0, form) always fails: it only sets the error.
  auto need = [&](size_t n, const char* form) {
    if (n != 0 && w.size() == n) return true;
    error = std::string("expected \"") + form + "\"";
    return false;
  };
  // Reads w[at] and w[at + 1] unchecked, so the word count must be tested before the call.
  auto vec = [&](size_t at, Vector2& v) {
    if (ToFloat(w[at], v.x) && ToFloat(w[at + 1], v.y)) return true;
    error = "bad number in \"" + w[at] + " " + w[at + 1] + "\"";
    return false;
  };
  auto whole = [&](size_t at, int& v) {
    if (ToInt(w[at], v)) return true;
    error = "bad whole number \"" + w[at] + "\"";
    return false;
  };
  if (w.empty()) {
    error = "missing event";
    return false;
  }
  InputEvent e;
  const std::string& kind = w[0];
  const std::string verb = w.size() > 1 ? w[1] : "";
  if (kind == "key") {
    if (w.size() != 3 || (verb != "down" && verb != "up")) return need(0, "key down|up KEY");
    if (!ParseKeyCode(w[2], e.key)) {
      error = "unknown key \"" + w[2] + "\"";
      return false;
    }
    e.type = verb == "down" ? Type::KeyDown : Type::KeyUp;
  } else if (kind == "mouse" && (verb == "move" || verb == "delta" || verb == "wheel")) {
    if (!need(4, "mouse move|delta|wheel X Y")) return false;
    Vector2 v;
    if (!vec(2, v)) return false;
    // A wheel event keeps its amounts in delta, as a mouse delta does; only a move sets position.
    e.type = verb == "move" ? Type::MouseMove : verb == "delta" ? Type::MouseDelta : Type::MouseWheel;
    (verb == "move" ? e.position : e.delta) = v;
  } else if (kind == "mouse" && (verb == "down" || verb == "up")) {
    if (!need(3, "mouse down|up BUTTON") || !whole(2, e.button)) return false;
    if (e.button < 0 || e.button > 6) {
      error = "mouse button must be 0 to 6";
      return false;
    }
    e.type = verb == "down" ? Type::MouseDown : Type::MouseUp;
  } else if (kind == "touch" && (verb == "down" || verb == "move")) {
    // The order matters: need confirms five words before whole reads w[2] and vec reads w[3] and
    // w[4].
    if (!need(5, "touch down|move FINGER X Y") || !whole(2, e.finger) || !vec(3, e.position)) return false;
    e.type = verb == "down" ? Type::TouchDown : Type::TouchMove;
  } else if (kind == "touch" && verb == "up") {
    if (!need(3, "touch up FINGER") || !whole(2, e.finger)) return false;
    e.type = Type::TouchUp;
  } else if (kind == "axis") {
    // Axis names may hold spaces ("Mouse ScrollWheel"): the value is the last word.
    if (w.size() < 3) return need(0, "axis NAME VALUE");
    e.type = Type::Axis;
    e.axis = w[1];
    // For "axis Mouse ScrollWheel 0.5" w has four words: the loop adds only w[2], giving "Mouse
    // ScrollWheel", and w[3] is left as the value. A run of several spaces in a name comes out as
    // one.
    for (size_t i = 2; i + 1 < w.size(); ++i) e.axis += " " + w[i];
    if (!ToFloat(w.back(), e.value)) {
      error = "bad number \"" + w.back() + "\"";
      return false;
    }
  } else if (kind == "pointer" && verb == "click") {
    if (!need(4, "pointer click X Y") || !vec(2, e.position)) return false;
    e.type = Type::PointerClick;
  } else {
    // A known first word with a wrong second one, such as "mouse hold", also ends here; a wrong
    // word after "key" gets the expected form instead.
    error = "unknown event \"" + kind + (verb.empty() ? "" : " " + verb) + "\"";
    return false;
  }
  out = e;
  return true;
}

}  // namespace engine
