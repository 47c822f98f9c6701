/*
 * Gives the simulated services one process-wide time in seconds, read from the steady clock or
 * from a stored manual value, with both guarded by one mutex. Each change releases that mutex
 * before waking the callback threads, so a woken thread can call Now() at once.
 */
#include "engine/services/ServiceClock.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "engine/services/CallbackThread.h"

namespace engine {

namespace {
std::mutex gClockMutex;
bool gManual = false;
double gManualNow = 0.0;

double SteadyNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

double ServiceClock::Now() {
  std::lock_guard<std::mutex> lock(gClockMutex);
  return gManual ? gManualNow : SteadyNow();
}

void ServiceClock::UseManual() {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // A repeated call keeps the manual time already reached.
    if (!gManual) gManualNow = SteadyNow();
    gManual = true;
  }
  CallbackThread::WakeAll();
}

void ServiceClock::UseReal() {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gManual = false;
  }
  CallbackThread::WakeAll();
}

bool ServiceClock::manual() {
  std::lock_guard<std::mutex> lock(gClockMutex);
  return gManual;
}

void ServiceClock::Advance(double seconds) {
  {
    std::lock_guard<std::mutex> lock(gClockMutex);
    // Written as a negation so that NaN is refused too.
    if (!gManual || !(seconds > 0.0)) return;
    gManualNow += seconds;
  }
  CallbackThread::WakeAll();
}

}  // namespace engine
