/*
 * Collects device events in queues and turns them into one consistent input state per frame.
 * OnFrameInput first clears the last frame's edges and deltas, then applies carried-over releases,
 * injected events and due script events in that order, and finally computes the axes from the
 * result. Real touches can drive the mouse and the mouse can drive finger 0; a simulated flag
 * stops one from feeding back into the other. Queries between two input steps read the stored
 * state, so an injected event shows only after the next step.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/DisplaySettings.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
constexpr float kScriptTimeSlack = 1e-4f;  // frame times summed in 32-bit floats fall just short
}

InputSystem::InputSystem() { SetAxes(InputAxes::LoadContent()); }
InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Get() { return Runtime::Get().System<InputSystem>(); }
InputSystem* InputSystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? &rt->System<InputSystem>() : nullptr;
}

void InputSystem::SetAxes(InputAxes axes) {
  axes_ = std::move(axes);
  axisIndex_.clear();
  // Several axes may share a name, for instance one for keys and one for the mouse. If entries 0
  // and 3 are both "Horizontal", its list is {0, 3}, and queries look at both.
  for (size_t i = 0; i < axes_.axes.size(); ++i) axisIndex_[axes_.axes[i].name].push_back(i);
  axisValue_.assign(axes_.axes.size(), 0.0f);
  axisRaw_.assign(axes_.axes.size(), 0.0f);
}

void InputSystem::Inject(const InputEvent& e) { pending_.push_back(e); }

void InputSystem::PlayScript(const InputScript& script) {
  // A copy, so the caller's script may change or go away. Event times are compared with the
  // runtime's unscaled time, not with the time since this call: events already past apply together
  // at the next input step.
  script_ = script.events;
  nextScriptEvent_ = 0;
}

void InputSystem::ResetInputAxes() {
  std::fill(axisValue_.begin(), axisValue_.end(), 0.0f);
  std::fill(axisRaw_.begin(), axisRaw_.end(), 0.0f);
  forced_.clear();
}

// ---- applying events ----

void InputSystem::Press(KeyCode k) {
  size_t i = static_cast<size_t>(k);
  // Index 0 is KeyCode::None. A negative code turns into a huge size_t, so the same range check
  // catches it.
  if (i == 0 || i >= held_.size() || held_[i]) return;  // a held key's repeats change nothing
  held_[i] = 1;
  down_[i] = 1;
}

void InputSystem::Release(KeyCode k) {
  size_t i = static_cast<size_t>(k);
  if (i == 0 || i >= held_.size() || !held_[i]) return;
  // The deferred release runs next frame after down_ is cleared, so it then passes this test and
  // sets the up edge.
  if (down_[i]) {  // pressed this very frame: let it be seen held first
    deferred_.push_back(InputEvent::Key(k, false));
    return;
  }
  held_[i] = 0;
  up_[i] = 1;
}

void InputSystem::MoveMouseTo(Vector2 p) {
  // Sums over the frame: moves from x 10 to 15 and then to 12 give 5 - 3 = 2, the net motion.
  mouseDelta_ += p - mouse_;
  mouse_ = p;
}

Touch* InputSystem::FindTouch(int id) {
  for (auto& t : touches_)
    if (t.fingerId == id) return &t;
  return nullptr;
}

void InputSystem::FingerDown(int id, Vector2 p, bool simulated) {
  // A second down for a listed finger counts as a move, which keeps ids unique in touches_.
  if (FindTouch(id)) {
    FingerMove(id, p, simulated);
    return;
  }
  Touch t;
  t.fingerId = id;
  t.position = t.rawPosition = p;
  t.phase = TouchPhase::Began;
  touches_.push_back(t);
  // Only one real finger drives the mouse at a time; others leave it alone while that one is down.
  // Simulated fingers are excluded because they come from the mouse itself.
  if (!simulated && simulateMouseWithTouches && primaryFinger_ < 0) {
    primaryFinger_ = id;
    mouseFromTouch_ = true;
    MoveMouseTo(p);
    Press(KeyCode::Mouse0);
  }
}

void InputSystem::FingerMove(int id, Vector2 p, bool simulated) {
  Touch* t = FindTouch(id);
  if (!t) return;
  if (t->phase == TouchPhase::Ended) return;  // lifted this frame; moves wait for a new touch
  t->deltaPosition += p - t->position;
  t->position = p;
  // A new touch stays Began for its whole first frame even if it moves; the motion still shows in
  // position and deltaPosition.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
  if (!simulated && id == primaryFinger_) MoveMouseTo(p);
}

void InputSystem::FingerUp(int id, bool simulated) {
  Touch* t = FindTouch(id);
  if (!t || t->phase == TouchPhase::Ended) return;
  // As with keys, a touch that began this frame ends in the next one, so Began is never
  // overwritten by Ended within a frame.
  if (t->phase == TouchPhase::Began) {
    deferred_.push_back(InputEvent::Finger(InputEvent::Type::TouchUp, id));
    return;
  }
  t->phase = TouchPhase::Ended;
  if (!simulated && id == primaryFinger_) {
    primaryFinger_ = -1;
    Release(KeyCode::Mouse0);
  }
}

void InputSystem::Apply(const InputEvent& e) {
  using T = InputEvent::Type;
  // Real mouse input takes the mouse back from the finger. The wheel isn't listed, so scrolling
  // leaves the flag as it is.
  if (e.type == T::MouseMove || e.type == T::MouseDelta || e.type == T::MouseDown || e.type == T::MouseUp ||
      e.type == T::PointerClick)
    mouseFromTouch_ = false;
  switch (e.type) {
    case T::KeyDown: Press(e.key); break;
    case T::KeyUp: Release(e.key); break;
    case T::MouseMove:
      MoveMouseTo(e.position);
      if (simulateTouchWithMouse && GetKey(KeyCode::Mouse0)) FingerMove(0, mouse_, true);
      break;
    case T::MouseDelta:
      if (lockState == CursorLockMode::Locked) {
        mouseDelta_ += e.delta;  // the locked pointer stays where it rests
        break;
      }
      MoveMouseTo(mouse_ + e.delta);
      if (simulateTouchWithMouse && GetKey(KeyCode::Mouse0)) FingerMove(0, mouse_, true);
      break;
    case T::MouseDown:
      Press(MouseButtonKey(e.button));
      if (simulateTouchWithMouse && e.button == 0) FingerDown(0, mouse_, true);
      break;
    case T::MouseUp:
      if (simulateTouchWithMouse && e.button == 0) FingerUp(0, true);
      Release(MouseButtonKey(e.button));
      break;
    case T::MouseWheel: scroll_ += e.delta; break;
    case T::TouchDown: FingerDown(e.finger, e.position, false); break;
    case T::TouchMove: FingerMove(e.finger, e.position, false); break;
    case T::TouchUp: FingerUp(e.finger, false); break;
    case T::Axis:
      if (!KnownAxis(e.axis)) break;
      // Zero removes the override, and the axis follows its keys or mouse again.
      if (e.value == 0.0f)
        forced_.erase(e.axis);
      else
        forced_[e.axis] = e.value;
      break;
    case T::PointerClick:
      Apply(InputEvent::MoveTo(e.position));
      Apply(InputEvent::Mouse(0, true));
      // Queued directly, so the button is held for this frame and comes up at the next input step.
      deferred_.push_back(InputEvent::Mouse(0, false));
      break;
  }
}

void InputSystem::OnFrameInput() {
  Runtime& rt = Runtime::Get();
  now_ = rt.time().unscaledTime;

  // Last frame's edges and per-frame amounts end here.
  down_.fill(0);
  up_.fill(0);
  mouseDelta_ = Vector2();
  scroll_ = Vector2();
  // Ended touches stay listed for the frame in which they end, so readers can see that phase, and
  // go here.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }),
                 touches_.end());
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2();
  }

  // A pointer that has just been locked rests at the centre of the screen (under the crosshair),
  // so a press with it reaches the UI there rather than wherever hidden motion would carry it.
  const bool locked = lockState == CursorLockMode::Locked;
  if (locked && !wasLocked_) {
    const DisplaySettings& screen = DisplaySettings::CurrentOrDefaults();
    // Set directly and not through MoveMouseTo, so the jump to the centre doesn't count as mouse
    // motion.
    mouse_ = Vector2(static_cast<float>(screen.width) / 2.0f, static_cast<float>(screen.height) / 2.0f);
  }
  wasLocked_ = locked;

  // Taken out of the member first, because Apply may append to deferred_ during the loop. These
  // releases must run before new events: a key tapped last frame and pressed again now would
  // otherwise still be held, and Press would ignore it.
  std::vector<InputEvent> carried = std::move(deferred_);
  deferred_.clear();
  for (const auto& e : carried) Apply(e);

  std::vector<InputEvent> injected = std::move(pending_);
  pending_.clear();
  for (const auto& e : injected) {
    // Carried releases are not recorded. A replay makes them again from the recorded press and
    // release, so recording them would double them.
    if (recorder_) recorder_->Record(now_, e);
    Apply(e);
  }
  while (nextScriptEvent_ < script_.size() && script_[nextScriptEvent_].time <= now_ + kScriptTimeSlack) {
    const InputEvent& e = script_[nextScriptEvent_++].event;
    if (recorder_) recorder_->Record(now_, e);
    Apply(e);
  }

  anyHeld_ = anyDown_ = false;
  for (size_t i = 1; i < held_.size(); ++i) {
    anyHeld_ = anyHeld_ || held_[i];
    anyDown_ = anyDown_ || down_[i];
  }
  // Stays true once a touch has been seen, including one simulated from the mouse.
  if (!touches_.empty()) touchSupported = true;
  UpdateAxes(rt.time().unscaledDeltaTime);
}

// ---- axes ----

void InputSystem::UpdateAxes(float dt) {
  for (size_t i = 0; i < axes_.axes.size(); ++i) {
    const InputAxis& a = axes_.axes[i];
    float raw = 0.0f;
    if (a.type == InputAxis::Type::Mouse) {
      float d = a.mouseAxis == InputAxis::MouseAxis::X   ? mouseDelta_.x
                : a.mouseAxis == InputAxis::MouseAxis::Y ? mouseDelta_.y
                                                         : scroll_.y;
      // The delta is already a whole frame's amount, so it isn't multiplied by dt, and smoothing
      // and the dead zone don't apply.
      raw = d * a.sensitivity;
      axisRaw_[i] = axisValue_[i] = a.invert ? -raw : raw;
      continue;
    }
    // Opposite keys held together cancel to 0, and the axis then falls back at its gravity rate.
    if (GetKey(a.positive) || GetKey(a.altPositive)) raw += 1.0f;
    if (GetKey(a.negative) || GetKey(a.altNegative)) raw -= 1.0f;
    if (a.invert) raw = -raw;
    float& v = axisValue_[i];
    if (raw != 0.0f) {
      // A negative product means the value lies on the other side. With snap, 0.6 under a raw -1
      // restarts from 0 instead of first travelling back through 0.6.
      if (a.snap && v * raw < 0.0f) v = 0.0f;
      // With sensitivity 3 and dt 0.02 the step is 0.06, so going from 0 to 1 takes 17 frames.
      v = Mathf::MoveTowards(v, raw, a.sensitivity * dt);
    } else {
      v = Mathf::MoveTowards(v, 0.0f, a.gravity * dt);
    }
    if (std::fabs(v) < a.dead) v = 0.0f;
    axisRaw_[i] = raw;
  }
}

bool InputSystem::KnownAxis(const std::string& name) const {
  if (axisIndex_.count(name)) return true;
  // insert reports true only for a name not seen before, which limits the log to one error per
  // name. The set is mutable so the const getters can use it.
  if (reportedUnknown_.insert(name).second) Log::Error("Input axis \"" + name + "\" is not set up in input.json");
  return false;
}

float InputSystem::AxisValue(const std::string& name, bool raw) const {
  auto it = axisIndex_.find(name);
  if (it == axisIndex_.end()) {
    KnownAxis(name);
    return 0.0f;
  }
  // An injected value replaces the smoothed and the raw reading alike.
  if (auto f = forced_.find(name); f != forced_.end()) return f->second;
  float best = 0.0f;
  for (size_t i : it->second) {
    float v = raw ? axisRaw_[i] : axisValue_[i];
    // The strongest source wins, not the sum: 0.3 and -1 give -1. On equal strength the earlier
    // entry stays.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

bool InputSystem::GetButton(const std::string& name, Edge edge) const {
  auto it = axisIndex_.find(name);
  if (it == axisIndex_.end()) {
    KnownAxis(name);
    return false;
  }
  // Buttons look only at the positive keys. An injected axis value can make a button held but
  // gives no down or up edge.
  const Flags& f = edge == Edge::Held ? held_ : edge == Edge::Down ? down_ : up_;
  for (size_t i : it->second) {
    const InputAxis& a = axes_.axes[i];
    if (Flag(f, a.positive) || Flag(f, a.altPositive)) return true;
  }
  if (edge == Edge::Held)
    if (auto fo = forced_.find(name); fo != forced_.end() && fo->second != 0.0f) return true;
  return false;
}

}  // namespace engine
