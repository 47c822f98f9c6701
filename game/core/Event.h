#pragma once
#include <string>
#include <vector>

#include "engine/runtime/Log.h"
#include "game/core/Callback.h"
#include "game/core/IEvent.h"

namespace Quillet::Core {

// A multicast event with zero or more payload values: Event<> for none, Event<int> for one.
//   Events::PlayerDied += Callback<>(this, &GameManager::OnPlayerDied);
// Subscribers are called last to first. Subscribing twice is logged and still adds a second copy,
// called as often. A subscriber whose object was destroyed without taking itself off is skipped
// and dropped, with a log line.
template <class... Args>
class Event : public IEvent {
 public:
  using Subscriber = Callback<Args...>;
  explicit Event(std::string eventName) : IEvent(std::move(eventName)) {}

  std::vector<Subscriber> subscribers;

  Event& operator+=(const Subscriber& callback) {
    for (const Subscriber& s : subscribers)
      if (s == callback) {
        engine::Log::Error("Event duplicate subscription detected: " + name);
        break;
      }
    subscribers.push_back(callback);
    return *this;
  }
  // Takes off the first equal callback; an absent one is ignored.
  Event& operator-=(const Subscriber& callback) {
    for (auto it = subscribers.begin(); it != subscribers.end(); ++it)
      if (*it == callback) {
        subscribers.erase(it);
        break;
      }
    return *this;
  }

  // The count is read once and the live list at each step, so a subscriber may take itself off
  // during the call; one added during the call waits for the next.
  void Call(Args... args) {
    for (size_t i = subscribers.size(); i-- > 0;) {
      if (i >= subscribers.size()) continue;  // others were taken off meanwhile
      if (subscribers[i].OwnerGone()) {
        subscribers.erase(subscribers.begin() + static_cast<std::ptrdiff_t>(i));
        engine::Log::Warning("Event " + name + ": dropped a subscriber destroyed without unsubscribing");
        continue;
      }
      const Subscriber s = subscribers[i];  // a copy: the call may change the list
      s(args...);
    }
  }

  size_t SubscriberCount() const override { return subscribers.size(); }
};

}  // namespace Quillet::Core
