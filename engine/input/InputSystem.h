#pragma once
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/input/InputAxes.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputScript.h"
#include "engine/input/Touch.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class InputRecorder;

enum class CursorLockMode { None, Locked, Confined };

// The input state of one runtime. The backend (or an input script) hands in device events at
// any time; they take effect together at the input step of the next frame, so the down and up
// edges of a key, a button or a touch hold for exactly that frame. A release that arrives in
// the same frame as its press is kept for the next frame, so every press is seen held at least
// once. Axis smoothing counts unscaled time: menus still respond at time scale 0.
class InputSystem : public RuntimeSystem {
 public:
  InputSystem();
  ~InputSystem() override;
  static InputSystem& Get();
  static InputSystem* Find();  // null when no runtime exists

  // --- for the backend ---
  void Inject(const InputEvent& e);
  void KeyDown(KeyCode k) { Inject(InputEvent::Key(k, true)); }
  void KeyUp(KeyCode k) { Inject(InputEvent::Key(k, false)); }
  void MouseMove(Vector2 screen) { Inject(InputEvent::MoveTo(screen)); }
  void MouseDelta(Vector2 d) { Inject(InputEvent::MoveBy(d)); }
  void MouseButton(int button, bool down) { Inject(InputEvent::Mouse(button, down)); }
  void MouseWheel(Vector2 d) { Inject(InputEvent::Wheel(d)); }
  void TouchDown(int finger, Vector2 p) { Inject(InputEvent::Finger(InputEvent::Type::TouchDown, finger, p)); }
  void TouchMove(int finger, Vector2 p) { Inject(InputEvent::Finger(InputEvent::Type::TouchMove, finger, p)); }
  void TouchUp(int finger) { Inject(InputEvent::Finger(InputEvent::Type::TouchUp, finger)); }
  void SetAxis(const std::string& name, float v) { Inject(InputEvent::AxisValue(name, v)); }
  void PointerClick(Vector2 p) { Inject(InputEvent::Click(p)); }

  // Plays a script: each event applies at the input step of the first frame whose unscaled
  // time has reached the event's time (to within 0.1 ms). Replaces a running script.
  void PlayScript(const InputScript& script);
  bool scriptRunning() const { return nextScriptEvent_ < script_.size(); }
  // Every event that takes effect is also handed to the recorder, stamped with the frame's
  // unscaled time. The recorder must outlive its use here (or be detached with nullptr).
  void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  // --- settings ---
  bool simulateMouseWithTouches = true;  // the first finger also drives the mouse and button 0
  bool simulateTouchWithMouse = false;   // mouse button 0 also acts as finger 0 (desktop)
  bool touchSupported = false;
  bool mousePresent = true;
  void SetAxes(InputAxes axes);
  const InputAxes& axes() const { return axes_; }

  // --- state ---
  bool GetKey(KeyCode k) const { return Flag(held_, k); }
  bool GetKeyDown(KeyCode k) const { return Flag(down_, k); }
  bool GetKeyUp(KeyCode k) const { return Flag(up_, k); }
  Vector2 mousePosition() const { return mouse_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  Vector2 mouseScrollDelta() const { return scroll_; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool anyKey() const { return anyHeld_; }
  bool anyKeyDown() const { return anyDown_; }
  // True while the mouse state only repeats the first finger (so the UI does not see it twice).
  bool mouseFollowsTouch() const { return mouseFromTouch_; }
  // Unknown names log one error each and read as 0 / false.
  float GetAxis(const std::string& name) const { return AxisValue(name, false); }
  float GetAxisRaw(const std::string& name) const { return AxisValue(name, true); }
  enum class Edge { Held, Down, Up };
  bool GetButton(const std::string& name, Edge edge) const;
  void ResetInputAxes();

  // Locked: from the next input step the pointer rests at the screen's centre; relative motion
  // counts as the frame's mouse delta without moving it (absolute moves still place it).
  CursorLockMode lockState = CursorLockMode::None;
  bool cursorVisible = true;

  void OnFrameInput() override;

 private:
  using Flags = std::array<unsigned char, kKeyCodeCount>;
  static bool Flag(const Flags& f, KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < kKeyCodeCount && f[static_cast<size_t>(i)];
  }
  void Apply(const InputEvent& e);
  void Press(KeyCode k);
  void Release(KeyCode k);
  void MoveMouseTo(Vector2 p);
  void FingerDown(int id, Vector2 p, bool simulated);
  void FingerMove(int id, Vector2 p, bool simulated);
  void FingerUp(int id, bool simulated);
  Touch* FindTouch(int id);
  void UpdateAxes(float dt);
  float AxisValue(const std::string& name, bool raw) const;
  bool KnownAxis(const std::string& name) const;

  InputAxes axes_;
  std::unordered_map<std::string, std::vector<size_t>> axisIndex_;
  std::vector<float> axisValue_, axisRaw_;
  std::unordered_map<std::string, float> forced_;
  mutable std::unordered_set<std::string> reportedUnknown_;

  Flags held_{}, down_{}, up_{};
  bool anyHeld_ = false, anyDown_ = false;
  Vector2 mouse_, mouseDelta_, scroll_;
  std::vector<Touch> touches_;
  int primaryFinger_ = -1;  // the finger that drives the simulated mouse
  bool mouseFromTouch_ = false;
  bool wasLocked_ = false;

  std::vector<InputEvent> pending_;   // injected, not yet applied
  std::vector<InputEvent> deferred_;  // releases kept for the next frame
  std::vector<TimedInputEvent> script_;
  size_t nextScriptEvent_ = 0;
  InputRecorder* recorder_ = nullptr;
  float now_ = 0.0f;
};

}  // namespace engine
