/*
 * Turns each step's list of touching collider pairs into enter, stay and exit callbacks on
 * behaviours. EndStep compares the list with the pairs remembered in pairs_, queues the
 * differences in key order and hands them to Deliver, which finds the receivers on both sides.
 * ColliderRemoved ends a collider's pairs outside that comparison. Callbacks can remove colliders
 * while events are being sent, so targets are held as Ref and pairs are looked up again by key.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// The live behaviours that hear about a collider's contacts: its object's, then its body
// object's when the body sits on a parent.
void Receivers(Collider* c, std::vector<Ref<Behaviour>>& out) {
  auto add = [&](GameObject* go) {
    for (const auto& comp : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(comp.get()); b && b->engineState().live) out.emplace_back(b);
  };
  add(c->gameObject());
  if (Rigidbody* rb = c->attachedRigidbody(); rb && rb->gameObject() != c->gameObject()) add(rb->gameObject());
}

// A touch is stored from a's point of view, so for b the velocities swap and the impulse and
// normals change sign. If a moves at (1, 0, 0) and b rests, a sees relative velocity (-1, 0, 0)
// and b sees (1, 0, 0).
Collision MakeCollision(Collider* self, Collider* other, const ContactTracker::Touch* touch, bool selfIsA) {
  Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.transform = c.rigidbody ? c.rigidbody->transform() : other->transform();
  c.gameObject = other->gameObject();
  // An exit has no touch, so its velocity, impulse and contacts keep their defaults.
  if (!touch) return c;
  const Vector3 vSelf = selfIsA ? touch->velocityA : touch->velocityB;
  const Vector3 vOther = selfIsA ? touch->velocityB : touch->velocityA;
  c.relativeVelocity = vOther - vSelf;
  c.impulse = selfIsA ? touch->impulseOnA : -touch->impulseOnA;
  c.contacts.reserve(touch->pointsForA.size());
  for (ContactPoint p : touch->pointsForA) {
    if (!selfIsA) p.normal = -p.normal;
    p.thisCollider = self;
    p.otherCollider = other;
    c.contacts.push_back(p);
  }
  return c;
}
}  // namespace

bool ContactTracker::Touching(const Collider* a, const Collider* b) const {
  uint32_t ia = a->GetInstanceID(), ib = b->GetInstanceID();
  // Keys are looked up with the lower id first, while EndStep takes a and b as they come, so
  // touches must list the collider with the lower instance id as a.
  if (ia > ib) std::swap(ia, ib);
  return pairs_.count(Key{ia, ib, false}) || pairs_.count(Key{ia, ib, true});
}

void ContactTracker::EndStep(std::vector<Touch>& touching) {
  std::map<Key, const Touch*> now;
  // The map points into touching, which must not change until all callbacks have returned. If a
  // key occurs twice, the last touch wins.
  for (const Touch& t : touching) now[Key{t.a->GetInstanceID(), t.b->GetInstanceID(), t.trigger}] = &t;

  struct Pending {
    Event event;
    Key key;
    Ref<Collider> a, b;
    const Touch* touch;
    std::vector<Ref<Behaviour>> heard;
  };
  std::vector<Pending> events;
  // Both maps are ordered by key, so the events come out ordered too.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (!now.count(it->first)) {
      // A pair whose enter was never delivered ends silently, so no behaviour gets an exit without
      // an enter.
      if (it->second.entered)
        events.push_back({Event::Exit, it->first, it->second.a, it->second.b, nullptr, std::move(it->second.heard)});
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  for (const auto& [key, touch] : now) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
      pairs_[key] = Pair{touch->a, touch->b, touch->trigger, false, {}};
      events.push_back({Event::Enter, key, touch->a, touch->b, touch, {}});
    } else {
      events.push_back({Event::Stay, key, touch->a, touch->b, touch, {}});
    }
  }
  // Exits were queued before the rest, and sorting merges them by key. The trigger flag is part of
  // the key, so a pair that changes between trigger and solid gives an exit and an enter.
  std::stable_sort(events.begin(), events.end(), [](const Pending& x, const Pending& y) { return x.key < y.key; });

  for (const Pending& ev : events) {
    Collider* a = ev.a.Get();
    Collider* b = ev.b.Get();
    if (!a || !b) continue;
    const bool trigger = std::get<2>(ev.key);
    if (ev.event == Event::Exit) {
      Deliver(Event::Exit, a, b, trigger, nullptr, nullptr, &ev.heard);
      continue;
    }
    // An earlier callback may have taken either collider out of the world.
    auto it = pairs_.find(ev.key);
    if (it == pairs_.end()) continue;
    if (ev.event == Event::Enter) {
      // Set before delivery, so that a removal during the enter callbacks still sends an exit to
      // those who have heard.
      it->second.entered = true;
    } else if (!it->second.entered) {
      continue;
    }
    Deliver(ev.event, a, b, trigger, ev.touch, ev.event == Event::Enter ? &it->second : nullptr, nullptr);
  }
}

void ContactTracker::ColliderRemoved(const Collider* c, bool notify) {
  const uint32_t id = c->GetInstanceID();
  // Ended pairs are copied and erased before any callback runs, because a callback may itself
  // change pairs_ and invalidate the iterator.
  std::vector<Pair> ended;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (std::get<0>(it->first) == id || std::get<1>(it->first) == id) {
      if (it->second.entered) ended.push_back(it->second);
      it = pairs_.erase(it);
    } else {
      ++it;
    }
  }
  if (!notify) return;
  for (const Pair& p : ended)
    if (Collider* a = p.a.Get(); a)
      if (Collider* b = p.b.Get(); b) Deliver(Event::Exit, a, b, p.trigger, nullptr, nullptr, &p.heard);
}

void ContactTracker::Deliver(Event ev, Collider* a, Collider* b, bool trigger, const Touch* touch, Pair* pair,
                             const std::vector<Ref<Behaviour>>* only) {
  // Both lists are filled before the first callback, while a and b are known to exist. From then
  // on, each target is checked again through its Ref.
  std::vector<Ref<Behaviour>> onA, onB;
  Receivers(a, onA);
  Receivers(b, onB);
  Ref<Collider> ra(a), rb(b);
  // The pair may be erased by a callback (its collider leaving the world); record by key.
  const Key key{a->GetInstanceID(), b->GetInstanceID(), trigger};
  auto send = [&](const std::vector<Ref<Behaviour>>& receivers, bool selfIsA) {
    for (const auto& r : receivers) {
      Behaviour* beh = r.Get();
      Collider* self = selfIsA ? ra.Get() : rb.Get();
      Collider* other = selfIsA ? rb.Get() : ra.Get();
      if (!beh || !beh->engineState().live || !self || !other) continue;
      // An exit goes only to behaviours that received the enter, so one added during the contact
      // isn't told about its end.
      if (only && std::none_of(only->begin(), only->end(), [&](const Ref<Behaviour>& h) { return h.Get() == beh; }))
        continue;
      if (pair) {
        auto it = pairs_.find(key);
        if (it == pairs_.end()) return;  // already over: its exit went to those who heard so far
        // Recorded before the call, so a behaviour whose own enter callback removes the collider
        // is still among those who get the exit.
        it->second.heard.emplace_back(beh);
      }
      if (trigger) {
        if (ev == Event::Enter) beh->OnTriggerEnter(other);
        else if (ev == Event::Stay) beh->OnTriggerStay(other);
        else beh->OnTriggerExit(other);
      } else {
        const Collision collision = MakeCollision(self, other, touch, selfIsA);
        if (ev == Event::Enter) beh->OnCollisionEnter(collision);
        else if (ev == Event::Stay) beh->OnCollisionStay(collision);
        else beh->OnCollisionExit(collision);
      }
    }
  };
  send(onA, true);
  send(onB, false);
}

}  // namespace engine
