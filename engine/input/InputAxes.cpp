/*
 * Builds the table of named axes and buttons from JSON text or from a fixed built-in list.
 * LoadContent reads the content file and passes it to Parse, which stops at the first mistake it
 * finds; when reading or parsing fails, the built-in list is used whole. A file that parses
 * replaces that list rather than adding to it, so built-in names it leaves out are absent from the
 * table. Small helper functions supply the settings for ramped key axes, buttons and mouse axes.
 */
#include "engine/input/InputAxes.h"

#include <nlohmann/json.hpp>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace engine {

namespace {
// Gives a ramped axis: at 3 units per second, going from 0 to 1 takes a third of a second, and
// falling back takes as long.
InputAxis KeyAxis(const std::string& name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
  InputAxis a;
  a.name = name;
  a.negative = neg;
  a.positive = pos;
  a.altNegative = altNeg;
  a.altPositive = altPos;
  a.gravity = 3.0f;
  a.sensitivity = 3.0f;
  a.snap = true;
  return a;
}
// Keeps the struct's rates of 1000 units per second, over 16 units in a 1/60 second frame, so a
// press does not ramp visibly as a KeyAxis does.
InputAxis Button(const std::string& name, KeyCode key, KeyCode alt = KeyCode::None) {
  InputAxis a;
  a.name = name;
  a.positive = key;
  a.altPositive = alt;
  return a;
}
InputAxis MouseAxisEntry(const std::string& name, InputAxis::MouseAxis axis) {
  InputAxis a;
  a.name = name;
  a.type = InputAxis::Type::Mouse;
  a.mouseAxis = axis;
  a.sensitivity = 0.1f;
  a.gravity = 0.0f;
  a.dead = 0.0f;
  return a;
}
}  // namespace

InputAxes InputAxes::Defaults() {
  using K = KeyCode;
  InputAxes t;
  // Names may share keys: Mouse0 drives both Fire1 and Shoot, Escape both Cancel and Pause.
  // NextWeapon and PreviousWeapon have a positive key only.
  t.axes = {
      KeyAxis("Horizontal", K::LeftArrow, K::RightArrow, K::A, K::D),
      KeyAxis("Vertical", K::DownArrow, K::UpArrow, K::S, K::W),
      MouseAxisEntry("Mouse X", InputAxis::MouseAxis::X),
      MouseAxisEntry("Mouse Y", InputAxis::MouseAxis::Y),
      MouseAxisEntry("Mouse ScrollWheel", InputAxis::MouseAxis::Wheel),
      Button("Fire1", K::Mouse0, K::LeftControl),
      Button("Fire2", K::Mouse1, K::LeftAlt),
      Button("Fire3", K::Mouse2, K::LeftCommand),
      Button("Jump", K::Space),
      Button("Submit", K::Return, K::KeypadEnter),
      Button("Cancel", K::Escape),
      Button("Shoot", K::Mouse0),
      Button("Ironsight", K::Mouse1),
      Button("Run", K::LeftShift),
      Button("Crouch", K::C, K::LeftControl),
      Button("Reload", K::R),
      KeyAxis("NextWeapon", K::None, K::E, K::None, K::None),
      KeyAxis("PreviousWeapon", K::None, K::Q, K::None, K::None),
      Button("Inventory", K::Tab, K::I),
      Button("Interaction", K::F),
      Button("Pause", K::Escape, K::P),
      Button("ThrowItem", K::G),
      Button("ZoomIn", K::KeypadPlus, K::Equals),
      Button("ZoomOut", K::KeypadMinus, K::Minus),
  };
  return t;
}

bool InputAxes::Has(const std::string& name) const {
  for (const auto& a : axes)
    if (a.name == name) return true;
  return false;
}

bool InputAxes::Parse(const std::string& jsonText, std::string& error) {
  nlohmann::json doc;
  std::string why;
  if (!JsonRead::Parse(jsonText, doc, why)) {
    error = why;
    return false;
  }
  // Other top-level fields are ignored, and an empty array is valid and gives an empty table.
  if (!doc.is_object() || !doc.contains("axes") || !doc["axes"].is_array()) {
    error = "expected {\"axes\": [ ... ]}";
    return false;
  }
  // Entries gather here first, so a mistake in a later one leaves axes unchanged.
  std::vector<InputAxis> out;
  for (size_t i = 0; i < doc["axes"].size(); ++i) {
    const auto& e = doc["axes"][i];
    std::string where = "axes[" + std::to_string(i) + "]";
    if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || e["name"].get<std::string>().empty()) {
      error = where + ": needs a \"name\"";
      return false;
    }
    // A key entry starts from the struct's defaults, not from KeyAxis's: without gravity and
    // sensitivity fields its rates are 1000, not 3.
    InputAxis a;
    a.name = e["name"].get<std::string>();
    where += " \"" + a.name + "\"";
    if (e.contains("type")) {
      std::string type = e["type"].is_string() ? e["type"].get<std::string>() : "";
      if (type == "mouse") {
        // Replaces the whole entry, so it must run before the other fields are read: with
        // sensitivity 0.5 in the file, 0.1 is set here and then overwritten.
        a = MouseAxisEntry(a.name, InputAxis::MouseAxis::X);
      } else if (type != "keys") {
        error = where + ".type: expected \"keys\" or \"mouse\"";
        return false;
      }
    }
    for (auto it = e.begin(); it != e.end(); ++it) {
      const std::string& k = it.key();
      const auto& v = it.value();
      // Both were handled above; without the skip they would be refused as unknown fields.
      if (k == "name" || k == "type") continue;
      // At most one of the three pointers key, num and flag is set, and it decides how the value
      // is read; "axis" and unknown names leave all three null.
      KeyCode* key = k == "positive" ? &a.positive : k == "negative" ? &a.negative
                   : k == "altPositive" ? &a.altPositive : k == "altNegative" ? &a.altNegative : nullptr;
      float* num = k == "gravity" ? &a.gravity : k == "sensitivity" ? &a.sensitivity : k == "dead" ? &a.dead : nullptr;
      bool* flag = k == "snap" ? &a.snap : k == "invert" ? &a.invert : nullptr;
      if (key) {
        if (!v.is_string() || !ParseKeyCode(v.get<std::string>(), *key)) {
          error = where + "." + k + ": unknown key " + v.dump();
          return false;
        }
      } else if (num) {
        std::string why;
        if (!JsonRead::Get(v, *num, why)) {
          error = where + "." + k + ": " + why;
          return false;
        }
      } else if (flag) {
        std::string why;
        if (!JsonRead::Get(v, *flag, why)) {
          error = where + "." + k + ": " + why;
          return false;
        }
      } else if (k == "axis") {
        std::string m = v.is_string() ? v.get<std::string>() : "";
        if (m == "x") a.mouseAxis = InputAxis::MouseAxis::X;
        else if (m == "y") a.mouseAxis = InputAxis::MouseAxis::Y;
        else if (m == "wheel") a.mouseAxis = InputAxis::MouseAxis::Wheel;
        else {
          error = where + ".axis: expected \"x\", \"y\" or \"wheel\"";
          return false;
        }
      } else {
        error = where + ": unknown field \"" + k + "\"";
        return false;
      }
    }
    out.push_back(a);
  }
  axes = std::move(out);
  return true;
}

InputAxes InputAxes::LoadContent() {
  std::string text, error;
  InputAxes t;
  if (!ContentPaths::ReadText("input.json", text, error)) {
    // A file that can't be read is only a warning; one that is read but doesn't parse is logged as
    // an error.
    Log::Warning("Input axes: " + error + "; using the built-in axes");
    return Defaults();
  }
  if (!t.Parse(text, error)) {
    Log::Error("Input axes: input.json: " + error + "; using the built-in axes");
    return Defaults();
  }
  return t;
}

}  // namespace engine
