/*
 * Remembers the thread that last called Claim; before the first call the stored id is the default
 * one, and IsCurrent then holds on every thread.
 */
#include "engine/runtime/MainThread.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::thread::id> gMain{};
}  // namespace

void MainThread::Claim() { gMain = std::this_thread::get_id(); }

bool MainThread::IsCurrent() {
  const std::thread::id main = gMain.load();
  return main == std::thread::id() || main == std::this_thread::get_id();
}

std::thread::id MainThread::Id() { return gMain.load(); }

}  // namespace engine
