#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A parameterless multicast event for code (the ad callbacks and their subscribers), main thread
// only. Like a delegate list: Add appends even when the same owner is already there, Remove takes
// out the last handler of that owner. A subscriber that wants one call per raise removes before it
// adds. Raising calls a copy of the list, so a handler may add or remove while it runs.
class GameEvent {
 public:
  void Add(const void* owner, std::function<void()> handler) { handlers_.emplace_back(owner, std::move(handler)); }
  void Remove(const void* owner) {
    auto it = std::find_if(handlers_.rbegin(), handlers_.rend(), [owner](const auto& h) { return h.first == owner; });
    if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
  }
  void Raise() const {
    const auto copy = handlers_;
    for (const auto& h : copy)
      if (h.second) h.second();
  }
  bool HasSubscribers() const { return !handlers_.empty(); }
  int Count(const void* owner) const {
    return static_cast<int>(std::count_if(handlers_.begin(), handlers_.end(), [owner](const auto& h) { return h.first == owner; }));
  }
  void Clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<const void*, std::function<void()>>> handlers_;
};
