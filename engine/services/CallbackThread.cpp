#include "engine/services/CallbackThread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <vector>

namespace engine {

using Clock = std::chrono::steady_clock;

struct CallbackThread::Inner {
  struct Item {
    Clock::time_point due;
    uint64_t seq;
    std::function<void()> work;
    bool operator>(const Item& o) const { return due != o.due ? due > o.due : seq > o.seq; }
  };
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> queue;
  uint64_t seq = 0;
  bool stop = false;
  std::thread::id id;

  // Owns a share of Inner so that the loop may outlive the CallbackThread object when that
  // object is destroyed from inside one of its own callbacks.
  static void Run(std::shared_ptr<Inner> self) {
    std::unique_lock<std::mutex> lock(self->mutex);
    while (!self->stop) {
      if (self->queue.empty()) {
        self->wake.wait(lock);
        continue;
      }
      const Clock::time_point due = self->queue.top().due;  // a copy: Post may move the queue
      if (due > Clock::now()) {
        self->wake.wait_until(lock, due);
        continue;
      }
      std::function<void()> work = std::move(const_cast<Item&>(self->queue.top()).work);
      self->queue.pop();
      lock.unlock();
      work();
      work = nullptr;  // captured state goes before the lock is taken again
      lock.lock();
    }
  }
};

CallbackThread::CallbackThread() : inner_(std::make_shared<Inner>()) {
  std::lock_guard<std::mutex> lock(inner_->mutex);
  thread_ = std::thread(&Inner::Run, inner_);
  inner_->id = thread_.get_id();
}

CallbackThread::~CallbackThread() {
  decltype(inner_->queue) dropped;
  {
    std::lock_guard<std::mutex> lock(inner_->mutex);
    inner_->stop = true;
    dropped.swap(inner_->queue);
  }
  inner_->wake.notify_all();
  if (std::this_thread::get_id() == thread_.get_id())
    thread_.detach();  // the loop ends by itself after the current callback returns
  else
    thread_.join();
}

void CallbackThread::Post(float delaySeconds, std::function<void()> work) {
  const auto due = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(delaySeconds > 0 ? delaySeconds : 0.0));
  {
    std::lock_guard<std::mutex> lock(inner_->mutex);
    if (inner_->stop) return;
    inner_->queue.push({due, inner_->seq++, std::move(work)});
  }
  inner_->wake.notify_all();
}

bool CallbackThread::IsCurrent() const {
  std::lock_guard<std::mutex> lock(inner_->mutex);
  return std::this_thread::get_id() == inner_->id;
}

size_t CallbackThread::pending() const {
  std::lock_guard<std::mutex> lock(inner_->mutex);
  return inner_->queue.size();
}

}  // namespace engine
