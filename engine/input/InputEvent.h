#pragma once
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector3.h"

namespace engine {

// One device event, as the backend injects it and as input scripts and recordings hold it.
struct InputEvent {
  enum class Type {
    KeyDown, KeyUp,                                   // key
    MouseMove, MouseDelta, MouseDown, MouseUp, MouseWheel,  // position / delta / button / delta
    TouchDown, TouchMove, TouchUp,                    // finger, position
    Axis,                                             // axis, value
    PointerClick,                                     // position: press now, release next frame
  };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;
  int finger = 0;
  Vector2 position;
  Vector2 delta;
  std::string axis;
  float value = 0.0f;

  static InputEvent Key(KeyCode k, bool down) { InputEvent e; e.type = down ? Type::KeyDown : Type::KeyUp; e.key = k; return e; }
  static InputEvent Mouse(int b, bool down) { InputEvent e; e.type = down ? Type::MouseDown : Type::MouseUp; e.button = b; return e; }
  static InputEvent MoveTo(Vector2 p) { InputEvent e; e.type = Type::MouseMove; e.position = p; return e; }
  static InputEvent MoveBy(Vector2 d) { InputEvent e; e.type = Type::MouseDelta; e.delta = d; return e; }
  static InputEvent Wheel(Vector2 d) { InputEvent e; e.type = Type::MouseWheel; e.delta = d; return e; }
  static InputEvent Finger(Type t, int id, Vector2 p = {}) { InputEvent e; e.type = t; e.finger = id; e.position = p; return e; }
  static InputEvent AxisValue(const std::string& name, float v) { InputEvent e; e.type = Type::Axis; e.axis = name; e.value = v; return e; }
  static InputEvent Click(Vector2 p) { InputEvent e; e.type = Type::PointerClick; e.position = p; return e; }

  // The text of one script line without its time: "key down W", "touch move 1 140 200".
  std::string Format() const;
  // Parses that text; false with an error naming what is wrong.
  static bool Parse(const std::string& text, InputEvent& out, std::string& error);
};

}  // namespace engine
