#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>

#include "engine/object/Object.h"

namespace Quillet::Core {

// A subscriber of an event: a method of an engine object, or a plain function. Two callbacks made
// separately for the same method of the same object are equal, which is how a subscriber takes
// itself off. The object is held by a checked handle, so a callback whose object was destroyed
// is known as such and never called.
template <class... Args>
class Callback {
 public:
  template <class T>
  Callback(T* owner, void (T::*method)(Args...)) {
    static_assert(std::is_base_of_v<engine::Object, T>, "a subscriber method belongs to an engine object");
    static_assert(sizeof(method) <= sizeof(Key));
    std::memcpy(key_.data(), &method, sizeof(method));
    if (owner) {
      slot_ = owner->refSlot();
      generation_ = owner->refGeneration();
    }
    engine::Ref<T> ref(owner);
    call_ = [ref, method](Args... args) {
      if (T* t = ref.Get()) (t->*method)(args...);
    };
  }
  Callback(void (*function)(Args...)) {  // NOLINT: a function is a callback
    static_assert(sizeof(function) <= sizeof(Key));
    std::memcpy(key_.data(), &function, sizeof(function));
    call_ = [function](Args... args) { function(args...); };
  }

  // Same object (alive or not) and same method.
  bool operator==(const Callback& o) const {
    return slot_ == o.slot_ && generation_ == o.generation_ && key_ == o.key_;
  }
  // It had an object, and that object is gone.
  bool OwnerGone() const { return slot_ != 0 && !engine::ObjectTable::Resolve(slot_, generation_); }
  void operator()(Args... args) const { call_(args...); }

 private:
  using Key = std::array<unsigned char, 2 * sizeof(void*)>;
  uint32_t slot_ = 0, generation_ = 0;  // 0: a plain function
  Key key_{};
  std::function<void(Args...)> call_;
};

}  // namespace Quillet::Core
