#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "engine/object/Object.h"
#include "engine/physics/Collision.h"

class btDispatcher;

namespace engine {

class Behaviour;
class Collider;

// Turns the touching pairs of each physics step into enter, stay and exit callbacks on the live
// behaviours of both objects (and of each side's body object when that is a parent). Events of a
// step go out in a fixed order: by the lower instance id of the pair, then the higher. Exits pair
// up with enters: a behaviour gets a pair's exit only if it got its enter, exactly once, also
// when a collider leaves the world mid-contact (deactivated, disabled or destroyed), in which
// case the exit goes out at once.
class ContactTracker {
 public:
  struct Touch {
    Collider* a = nullptr;  // a's instance id is the lower one
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> pointsForA;  // normals from b towards a
    Vector3 impulseOnA;
    Vector3 velocityA, velocityB;  // before the step
  };

  // The pairs touching after a step (any order, one entry per pair and kind); delivers the
  // callbacks.
  void EndStep(std::vector<Touch>& touching);
  // A collider is leaving the world: exits for its entered pairs now.
  void ColliderRemoved(const Collider* c, bool notify);
  size_t pairCount() const { return pairs_.size(); }
  bool Touching(const Collider* a, const Collider* b) const;

 private:
  struct Pair {
    Ref<Collider> a, b;
    bool trigger = false;
    bool entered = false;                // its enter went out
    std::vector<Ref<Behaviour>> heard;  // who got the enter, and so gets the exit
  };
  enum class Event { Enter, Stay, Exit };
  using Key = std::tuple<uint32_t, uint32_t, bool>;  // lower id, higher id, trigger
  void Deliver(Event ev, Collider* a, Collider* b, bool trigger, const Touch* touch, Pair* pair,
               const std::vector<Ref<Behaviour>>* only);

  std::map<Key, Pair> pairs_;
};

}  // namespace engine
