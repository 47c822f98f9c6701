#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/Object.h"
#include "engine/reflect/Value.h"

namespace engine {

class Behaviour;

// What a suspended routine waits for.
enum class WaitKind { Frame, Seconds, Realtime, Until, While, EndOfFrame, FixedStep, Routine };

struct RoutineWait {
  WaitKind kind = WaitKind::Frame;
  double until = 0.0;              // Seconds: scaled time; Realtime: realtime since start-up
  std::function<bool()> condition;  // Until / While
  std::shared_ptr<struct RoutineState> other;  // Routine: the routine awaited
  int frame = 0;                    // frame in which it suspended
};

// Awaitables. `co_await WaitForSeconds(1.5f);` and `co_yield WaitForSeconds(1.5f);` both work.
struct NextFrame {};
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

class Coroutine;

// The return type of a routine body:
//   Routine Blink() { while (true) { co_await WaitForSeconds(0.5f); ... } }
// `co_yield value;` publishes a value (read through Coroutine::Current) and waits one frame.
// `co_await OtherRoutine();` runs another routine on the same behaviour and waits for its end.
// Routines are usually member functions. A capturing lambda used as a routine must outlive it:
// name the lambda; never start a temporary one (its captures die at the end of the statement).
class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    Value current;
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct Suspend {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend Set(RoutineWait w);

    Suspend yield_value(std::nullptr_t) { return Set({}); }
    Suspend yield_value(NextFrame) { return Set({}); }
    Suspend yield_value(Value v) {
      current = std::move(v);
      return Set({});
    }
    Suspend yield_value(bool v) { return yield_value(Value(v)); }
    Suspend yield_value(int v) { return yield_value(Value(v)); }
    Suspend yield_value(float v) { return yield_value(Value(v)); }
    Suspend yield_value(const char* v) { return yield_value(Value(std::string(v))); }
    Suspend yield_value(std::string v) { return yield_value(Value(std::move(v))); }
    Suspend yield_value(WaitForSeconds w) { return await_transform(w); }
    Suspend yield_value(WaitForSecondsRealtime w) { return await_transform(w); }
    Suspend yield_value(WaitUntil w) { return await_transform(std::move(w)); }
    Suspend yield_value(WaitWhile w) { return await_transform(std::move(w)); }
    Suspend yield_value(WaitForEndOfFrame w) { return await_transform(w); }
    Suspend yield_value(WaitForFixedUpdate w) { return await_transform(w); }

    Suspend await_transform(NextFrame) { return Set({}); }
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    Suspend await_transform(WaitForEndOfFrame);
    Suspend await_transform(WaitForFixedUpdate);
    Suspend await_transform(Routine&& nested);
    Suspend await_transform(const Coroutine& running);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();
  bool valid() const { return static_cast<bool>(handle_); }
  std::coroutine_handle<promise_type> Release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

// A running routine, owned by the runtime and stopped with its behaviour.
struct RoutineState {
  std::coroutine_handle<Routine::promise_type> handle;
  Ref<Behaviour> owner;
  bool done = false;
  bool running = false;  // inside resume(): destruction waits until it returns
  bool stopRequested = false;
  Value last;  // copied from the promise after each resume, so it outlives the frame
  RoutineState() = default;
  RoutineState(const RoutineState&) = delete;
  ~RoutineState();
  const RoutineWait& wait() const { return handle.promise().wait; }
  void DestroyFrame();
};

// The caller's view of a started routine: whether it ended, and the last value it yielded.
class Coroutine {
 public:
  Coroutine() = default;
  explicit Coroutine(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool IsDone() const { return !state_ || state_->done || !state_->handle; }
  bool IsRunning() const { return !IsDone(); }
  // The last value the routine yielded (kept after it ends).
  const Value& Current() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  explicit operator bool() const { return static_cast<bool>(state_); }

 private:
  std::shared_ptr<RoutineState> state_;
};

}  // namespace engine
