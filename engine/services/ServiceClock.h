#pragma once

namespace engine {

// The time the simulated services run on (callback delays, ad countdowns): the steady clock, or
// for tests a manual clock that moves only when told. With the manual clock a test proves that
// nothing more arrives by moving time past every delay and waiting until the callback threads
// are idle (CallbackThread::WaitIdle), not by sleeping and hoping the machine kept up.
class ServiceClock {
 public:
  static double Now();  // seconds
  static void UseManual();  // frozen at the current time until Advance
  static void UseReal();
  static bool manual();
  // Moves the manual clock on and wakes the callback threads (no effect on the real clock).
  static void Advance(double seconds);
};

}  // namespace engine
