/*
 * Collects closures from other threads under a mutex and runs them in order on the main thread.
 * Post and PostUnowned append; Drain takes the whole batch, then checks owners as it goes.
 */
#include "engine/runtime/MainThreadQueue.h"

#include <cassert>

#include "engine/runtime/MainThread.h"

namespace engine {

namespace {
struct Posted {
  // Tells work posted without an owner, which runs, from work whose owner is null or gone, which
  // is skipped.
  bool owned = false;
  Ref<Object> owner;
  std::function<void()> work;
};
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<Posted>& Queue() {
  static std::vector<Posted> q;
  return q;
}
void Push(Posted p) {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().push_back(std::move(p));
}
}  // namespace

void MainThreadQueue::Post(const Ref<Object>& owner, std::function<void()> work) {
  Push({true, owner, std::move(work)});
}

void MainThreadQueue::PostUnowned(std::function<void()> work) { Push({false, Ref<Object>(), std::move(work)}); }

size_t MainThreadQueue::Pending() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  return Queue().size();
}

void MainThreadQueue::Drain() {
  assert(MainThread::IsCurrent() && "the main-thread queue drains on the main thread");
  std::vector<Posted> work;
  {
    std::lock_guard<std::mutex> lock(QueueMutex());
    // Swapping under the lock lets the work run unlocked, so it can post more without deadlocking.
    work.swap(Queue());
  }
  for (auto& w : work) {
    if (!w.work || (w.owned && !w.owner)) continue;  // the owner died after posting: nothing to do
    w.work();
  }
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().clear();
}

}  // namespace engine
