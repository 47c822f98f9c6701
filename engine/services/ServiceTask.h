#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include "engine/runtime/MainThreadQueue.h"
#include "engine/runtime/Routine.h"

namespace engine {

enum class TaskStatus { Running, Completed, Faulted, Canceled };

// The result of an asynchronous SDK call. Copies share one state. Continuations run on the thread
// that ends the task (ContinueWith) or on the main thread at the start of the next frame
// (ContinueWithOnMainThread); routines can also `co_await task.Wait();`.
template <class T>
class ServiceTask {
 public:
  using Continuation = std::function<void(const ServiceTask&)>;

  ServiceTask() : state_(std::make_shared<State>()) {}

  TaskStatus status() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->status;
  }
  bool isDone() const { return status() != TaskStatus::Running; }
  bool isCompleted() const { return status() == TaskStatus::Completed; }
  bool isFaulted() const { return status() == TaskStatus::Faulted; }
  bool isCanceled() const { return status() == TaskStatus::Canceled; }
  // The value of a completed task (a default value otherwise).
  T result() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->result;
  }
  std::string error() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->error;
  }

  void ContinueWith(Continuation then) const {
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      if (state_->status == TaskStatus::Running) {
        state_->then.push_back(std::move(then));
        return;
      }
    }
    then(*this);
  }
  // `owner` is the object the continuation works on (make the Ref on the main thread): the
  // continuation is dropped if the owner is gone by the time it would run.
  void ContinueWithOnMainThread(const Ref<Object>& owner, Continuation then) const {
    ContinueWith([owner, then = std::move(then)](const ServiceTask& task) {
      MainThreadQueue::Post(owner, [then, task] { then(task); });
    });
  }
  // For continuations that touch no scene object.
  void ContinueWithOnMainThreadUnowned(Continuation then) const {
    ContinueWith([then = std::move(then)](const ServiceTask& task) {
      MainThreadQueue::PostUnowned([then, task] { then(task); });
    });
  }
  WaitUntil Wait() const {
    auto state = state_;
    return WaitUntil([state] {
      std::lock_guard<std::mutex> lock(state->mutex);
      return state->status != TaskStatus::Running;
    });
  }

  // The provider's side; the first of these to be called decides the outcome.
  void SetResult(T value) const { Finish(TaskStatus::Completed, std::move(value), {}); }
  void SetError(std::string message) const { Finish(TaskStatus::Faulted, T{}, std::move(message)); }
  void SetCanceled() const { Finish(TaskStatus::Canceled, T{}, "canceled"); }

 private:
  struct State {
    std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    T result{};
    std::string error;
    std::vector<Continuation> then;
  };
  void Finish(TaskStatus status, T value, std::string error) const {
    std::vector<Continuation> then;
    {
      std::lock_guard<std::mutex> lock(state_->mutex);
      if (state_->status != TaskStatus::Running) return;
      state_->status = status;
      state_->result = std::move(value);
      state_->error = std::move(error);
      then.swap(state_->then);
    }
    for (auto& t : then) t(*this);
  }
  std::shared_ptr<State> state_;
};

// A task with no value.
using ServiceAction = ServiceTask<std::monostate>;

}  // namespace engine
