#pragma once
#include <vector>

#include "engine/object/GameObject.h"

namespace engine {

// Delivery of UI events to handler interfaces on objects.
struct ExecuteEvents {
  // Calls `call` on every enabled component of the object that implements H; true when one did.
  template <class H, class F>
  static bool Execute(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Ref<Component>> targets;
    for (const auto& c : go->components())
      if (dynamic_cast<H*>(c.get()) && Live(c.get())) targets.emplace_back(c.get());
    for (auto& r : targets)
      if (Component* c = r.Get(); c && Live(c)) call(*dynamic_cast<H*>(c));
    return !targets.empty();
  }
  // The object itself or its nearest parent that handles H (active, enabled), or null.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
      GameObject* g = t->gameObject();
      if (!g->activeInHierarchy()) continue;
      for (const auto& c : g->components())
        if (dynamic_cast<H*>(c.get()) && Live(c.get())) return g;
    }
    return nullptr;
  }
  // Sends to the nearest handler from the object up; returns the object that handled it.
  template <class H, class F>
  static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* h = GetEventHandler<H>(go);
    if (h) Execute<H>(h, call);
    return h;
  }

 private:
  static bool Live(const Component* c) {
    auto* b = dynamic_cast<const Behaviour*>(c);
    return !b || b->isActiveAndEnabled();
  }
};

}  // namespace engine
