/*
 * Gives each engine object a numbered slot for its lifetime: the constructor takes one, reusing
 * the latest freed slot before growing the table, and the destructor returns it under a new
 * generation.
 */
#include "engine/object/Object.h"

namespace engine {

namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
size_t& Live() {
  static size_t live = 0;
  return live;
}
}  // namespace

uint32_t ObjectTable::Acquire(Object* object, uint32_t& generation) {
  assert(MainThread::IsCurrent() && "scene objects are made on the main thread");
  auto& s = slots();
  auto& free = FreeSlots();
  uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.emplace_back();
  }
  s[index].object = object;
  generation = s[index].generation;
  ++Live();
  return index;
}

void ObjectTable::Release(uint32_t slot) {
  assert(MainThread::IsCurrent() && "scene objects die on the main thread");
  auto& s = slots();
  if (slot == 0 || slot >= s.size()) return;
  s[slot].object = nullptr;
  // Handles taken earlier stop matching here: slot 3 at generation 1 moves to 2, so a handle (3,
  // 1) resolves to null. Zero is skipped on wraparound.
  if (++s[slot].generation == 0) s[slot].generation = 1;
  FreeSlots().push_back(slot);
  --Live();
}

size_t ObjectTable::LiveCount() { return Live(); }

Object::Object() { slot_ = ObjectTable::Acquire(this, generation_); }
Object::~Object() { ObjectTable::Release(slot_); }

}  // namespace engine
