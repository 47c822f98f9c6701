#pragma once
#include <cstddef>
#include <string>

namespace Quillet::Core {

// What every event of the hub has: its name (the hub's field it sits in) and its subscribers.
class IEvent {
 public:
  explicit IEvent(std::string eventName) : name(std::move(eventName)) {}
  virtual ~IEvent() = default;
  IEvent(const IEvent&) = delete;
  IEvent& operator=(const IEvent&) = delete;

  const std::string name;
  virtual size_t SubscriberCount() const = 0;
};

}  // namespace Quillet::Core
