#include "engine/runtime/MainThreadQueue.h"

namespace engine {

namespace {
std::mutex& QueueMutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().push_back(std::move(work));
}

size_t MainThreadQueue::Pending() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  return Queue().size();
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard<std::mutex> lock(QueueMutex());
    work.swap(Queue());
  }
  for (auto& w : work)
    if (w) w();
}

void MainThreadQueue::Clear() {
  std::lock_guard<std::mutex> lock(QueueMutex());
  Queue().clear();
}

}  // namespace engine
