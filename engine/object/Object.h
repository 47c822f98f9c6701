#pragma once
#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/runtime/MainThread.h"

namespace engine {

class Object;

// Slot table behind Ref<T>: a slot holds the live object and a generation that changes when the
// object dies, so a stale handle is detected instead of dereferenced. Main thread only: it has no
// lock, and objects die on the main thread, so an answer given on another thread would be stale
// before it is used (asserted in debug builds).
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

class ObjectTable {
 public:
  using Slot = ObjectSlot;
  static uint32_t Acquire(Object* object, uint32_t& generation);
  static void Release(uint32_t slot);
  static Object* Resolve(uint32_t slot, uint32_t generation) {
    assert(MainThread::IsCurrent() && "Ref and the object table are main-thread only");
    const std::vector<Slot>& s = slots();
    if (slot == 0 || slot >= s.size()) return nullptr;
    const Slot& e = s[slot];
    return e.generation == generation ? e.object : nullptr;
  }
  static size_t LiveCount();

 private:
  static std::vector<Slot>& slots() { return slots_; }
  static inline std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 is the null handle
};

// Base of everything a scene owns (objects and components).
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Unique among live objects; never 0.
  uint32_t GetInstanceID() const { return slot_; }
  uint32_t refSlot() const { return slot_; }
  uint32_t refGeneration() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

// Weak, generation-checked handle to an object or component. A destroyed target reads as null:
// test it, then use it. Resolving (Get, ->, bool, ==) is for the main thread only; other threads
// may copy a handle and hand it back (MainThreadQueue::Post's owner).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) {  // NOLINT: implicit like a pointer
    if (p) {
      slot_ = p->refSlot();
      gen_ = p->refGeneration();
    }
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : slot_(o.rawSlot()), gen_(o.rawGeneration()) {}

  T* Get() const {
    static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs an engine object type");
    return static_cast<T*>(ObjectTable::Resolve(slot_, gen_));
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNull() const { return Get() == nullptr; }
  void Reset() { slot_ = gen_ = 0; }

  // Two handles are equal when they name the same live object (all dead handles are equal).
  template <class U>
  bool operator==(const Ref<U>& o) const {
    Object* a = Get();
    Object* b = o.Get();
    return a == b;
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* p) const { return Get() == p; }

  uint32_t rawSlot() const { return slot_; }
  uint32_t rawGeneration() const { return gen_; }

 private:
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;
};

// Checked downcast of a handle; null when the target is not a U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& r) {
  return Ref<U>(dynamic_cast<U*>(r.Get()));
}

}  // namespace engine
