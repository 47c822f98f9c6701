#pragma once
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// One named axis or button of content/input.json. Several entries may share a name (for
// example keyboard and mouse entries of "Horizontal"); the one with the largest value wins.
struct InputAxis {
  enum class Type { Keys, Mouse };
  enum class MouseAxis { X, Y, Wheel };
  std::string name;
  Type type = Type::Keys;
  KeyCode positive = KeyCode::None, negative = KeyCode::None;
  KeyCode altPositive = KeyCode::None, altNegative = KeyCode::None;
  MouseAxis mouseAxis = MouseAxis::X;
  float gravity = 1000.0f;      // units per second back towards 0 when no key is held
  float sensitivity = 1000.0f;  // units per second towards the target (keys); scale (mouse)
  float dead = 0.001f;          // smaller magnitudes read as 0
  bool snap = false;            // an opposite key jumps through 0 at once
  bool invert = false;
};

// The axis table: parsed from content/input.json, or the built-in defaults (the same names
// with the same keys) when that file is missing or broken.
class InputAxes {
 public:
  std::vector<InputAxis> axes;

  static InputAxes Defaults();
  // false with an error naming the entry and field.
  bool Parse(const std::string& jsonText, std::string& error);
  // Loads "input.json" from the content folder; logs and falls back to the defaults.
  static InputAxes LoadContent();
  bool Has(const std::string& name) const;
};

}  // namespace engine
