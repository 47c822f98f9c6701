/*
 * Turns a co_await or co_yield in a routine into a RoutineWait record on its promise, and manages
 * who frees the coroutine frame. The awaitable overloads fill in a kind with a deadline, condition
 * or other routine, and Set stores it; the runtime reads the record to decide when to resume. A
 * Routine owns its frame until Release passes it on to a RoutineState.
 */
#include "engine/runtime/Routine.h"

#include "engine/object/Behaviour.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {
// The clocks themselves, not the float the game reads: a wait that ends hours in is still exact.
double ClockNow() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->time().now() : 0.0;
}
double RealtimeNow() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->time().realtimeSinceStartup : 0.0;
}
}  // namespace

void Routine::promise_type::unhandled_exception() {
  try {
    // Rethrowing sorts the active exception by type. Neither handler lets it out, so the coroutine
    // goes on to its final suspend and the runtime sees it as done.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine stopped by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Routine stopped by an unknown exception");
  }
}

Routine::promise_type::Suspend Routine::promise_type::Set(RoutineWait w) {
  // The frame stamp lets Runtime::Due hold a timed wait until a later frame, even one of zero
  // seconds.
  w.frame = Time::frameCount();
  wait = std::move(w);
  return {};
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSeconds w) {
  RoutineWait r;
  r.kind = WaitKind::Seconds;
  // Waiting 1.5 s at clock time 10.0 gives a deadline of 11.5.
  r.until = ClockNow() + static_cast<double>(w.seconds);
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  RoutineWait r;
  r.kind = WaitKind::Realtime;
  r.until = RealtimeNow() + static_cast<double>(w.seconds);
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitUntil w) {
  RoutineWait r;
  r.kind = WaitKind::Until;
  r.condition = std::move(w.condition);
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitWhile w) {
  RoutineWait r;
  r.kind = WaitKind::While;
  r.condition = std::move(w.condition);
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForEndOfFrame) {
  RoutineWait r;
  r.kind = WaitKind::EndOfFrame;
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(WaitForFixedUpdate) {
  RoutineWait r;
  r.kind = WaitKind::FixedStep;
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(Routine&& nested) {
  RoutineWait r;
  r.kind = WaitKind::Routine;
  // StartRoutine sets state before the first resume. With no owner the nested routine isn't
  // started, other stays null and Due counts the wait as over.
  Behaviour* owner = state ? state->owner.Get() : nullptr;
  if (owner && Runtime::Current()) r.other = Runtime::Current()->StartRoutine(owner, std::move(nested)).state();
  return Set(std::move(r));
}

Routine::promise_type::Suspend Routine::promise_type::await_transform(const Coroutine& running) {
  RoutineWait r;
  r.kind = WaitKind::Routine;
  r.other = running.state();
  return Set(std::move(r));
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void RoutineState::DestroyFrame() {
  if (handle && !running) {
    // The handle is cleared before destroy() because destructors of the routine's locals can call
    // back here, and destroying one frame twice is undefined behaviour.
    auto h = handle;
    handle = {};
    h.destroy();
  }
}

RoutineState::~RoutineState() {
  if (handle) {
    auto h = handle;
    handle = {};
    h.destroy();
  }
}

const Value& Coroutine::Current() const {
  static const Value none;
  return state_ ? state_->last : none;
}

}  // namespace engine
