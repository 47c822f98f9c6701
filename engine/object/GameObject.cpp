/*
 * Manages a game object's components and its active state. SetActive changes the object's own
 * flag, and PropagateActivation works out the effective flag down the subtree, running Awake,
 * OnEnable or OnDisable where the scene is live. Those callbacks may destroy, move or toggle
 * objects, so the code holds Ref handles and checks state again after each round of them.
 * AddComponent takes the same activation path for a single new behaviour, and SendMessage reaches
 * methods by name through the type descriptions.
 */
#include "engine/object/GameObject.h"

#include "engine/object/Scene.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  if (!scene) scene = &Runtime::Get().activeScene();
  return scene->CreateObject(name);
}

GameObject::~GameObject() {
  // Components go in reverse order; the transform (first) goes last.
  while (!components_.empty()) components_.pop_back();
}

bool GameObject::isPersistent() const {
  Runtime* rt = Runtime::Current();
  return rt && scene_ == &rt->persistentScene();
}

namespace {
void ActivateBehaviour(Behaviour* b) {
  auto& st = b->engineState();
  if (!st.awoken) {
    // Set before Awake runs, so a nested activation cannot call it a second time.
    st.awoken = true;
    b->Awake();
  }
  // Awake may have deactivated the object, disabled the behaviour or already made it live through
  // SetEnabled; in each case OnEnable must not run here.
  if (!b->gameObject()->activeInHierarchy() || !b->enabled() || st.live) return;
  st.live = true;
  b->OnEnable();
  // OnEnable may have switched the behaviour off again, and then it must not be reported live.
  if (st.live)
    if (Runtime* rt = Runtime::Current()) rt->OnBehaviourLive(b);
}

void DeactivateBehaviour(Behaviour* b) {
  auto& st = b->engineState();
  if (st.live) {
    st.live = false;
    b->OnDisable();
    if (Runtime* rt = Runtime::Current()) rt->OnBehaviourNotLive(b);
  }
}
}  // namespace

// Runs Awake/OnEnable for this object's behaviours in component order. Returns false when a
// callback destroyed the object.
bool GameObject::ActivateOwnComponents() {
  Ref<GameObject> self(this);
  // Indexed and measured afresh on each pass, because a callback may add components and so
  // reallocate the vector. A callback that deactivates the object ends the loop, yet the result is
  // still true, so callers check the flag themselves.
  for (size_t i = 0; i < components_.size() && activeInHierarchy_; ++i)
    if (auto* b = ComponentCast<Behaviour>(components_[i].get())) {
      ActivateBehaviour(b);
      if (!self) return false;
    }
  return true;
}

void GameObject::Activate() {
  if (!activeInHierarchy_ || !ActivateOwnComponents() || !activeInHierarchy_) return;
  // Callbacks can change the child list, so it is copied first; children since destroyed or moved
  // to another parent are skipped.
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.Get(); g && g->transform_->parent() == transform_) g->Activate();
}

void GameObject::Deactivate() {
  for (size_t i = 0; i < components_.size(); ++i)
    if (auto* b = ComponentCast<Behaviour>(components_[i].get())) {
      DeactivateBehaviour(b);
      // Done even for behaviours that were not live, since disabling one alone leaves its routines
      // running.
      if (Runtime* rt = Runtime::Current()) rt->StopRoutinesOf(b);
    }
}

void GameObject::PropagateActivation() {
  Transform* p = transform_->parent();
  // An object with its own flag on under an inactive parent gets false here.
  bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
  // Children depend on this flag, so an unchanged value ends the walk: a child switched off by
  // itself is already false when its parent goes off.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Outside a live scene only the flags change and no callbacks run.
  bool live = scene_ && scene_->live();
  Ref<GameObject> self(this);
  if (live) {
    if (now) {
      if (!ActivateOwnComponents()) return;
    } else {
      Deactivate();
      if (!self) return;
    }
  }
  if (activeInHierarchy_ != now) return;  // a callback flipped us back and handled the subtree
  std::vector<Ref<GameObject>> kids;
  for (Transform* t : transform_->children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (GameObject* g = k.Get(); g && g->transform_->parent() == transform_) g->PropagateActivation();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  PropagateActivation();
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    Log::Error("AddComponent: " + type.name + " is abstract and cannot be added to \"" + name + "\"");
    return nullptr;
  }
  if (type.IsA(Transform::StaticType())) {
    // Only the exact type counts as already present; any other transform type goes through the
    // replacement below.
    if (&transform_->GetType() == &type) return transform_;
    // A specialised transform (for example a RectTransform) replaces the plain one in place.
    std::unique_ptr<Component> fresh(type.create());
    auto* t = static_cast<Transform*>(fresh.get());
    fresh->owner_ = this;
    t->CopyPoseFrom(*transform_);
    t->parent_ = transform_->parent_;
    t->children_ = transform_->children_;
    // Children and parent still point at the old transform. Overwriting the parent's slot, rather
    // than removing and appending, keeps the sibling order.
    for (Transform* c : t->children_) c->parent_ = t;
    if (t->parent_)
      for (auto& s : t->parent_->children_)
        if (s == transform_) s = t;
    // The old transform gives up its links before the assignment to slot 0 destroys it; they now
    // belong to the new one.
    transform_->children_.clear();
    transform_->parent_ = nullptr;
    components_[0] = std::move(fresh);
    transform_ = t;
    t->MarkDirty();
    return t;
  }
  std::unique_ptr<Component> c(type.create());
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // Runs after the component is in the list, so its Awake can already find it through
  // GetComponent.
  if (scene_ && scene_->live() && activeInHierarchy_)
    if (auto* b = ComponentCast<Behaviour>(raw)) ActivateBehaviour(b);
  return raw;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (c->GetType().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::GetComponent(const std::string& typeName) const {
  const TypeInfo* t = TypeRegistry::Find(typeName);
  return t ? GetComponent(*t) : nullptr;
}

bool GameObject::IsOwnMethod(const std::string& method) { return method == "SetActive"; }

bool GameObject::InvokeOwnMethod(const std::string& method, const Value& arg) {
  if (method == "SetActive") {
    Value v;
    // False therefore means either an unknown method or an argument that does not convert to bool.
    if (!ConvertValue(arg, ArgKind::Bool, v)) return false;
    SetActive(std::get<bool>(v));
    return true;
  }
  return false;
}

bool GameObject::HasMethod(const std::string& method) const {
  // SendMessage does not look at the object's own methods; those are reached through
  // InvokeOwnMethod.
  if (IsOwnMethod(method)) return true;
  for (const auto& c : components_)
    if (c->GetType().FindMethod(method)) return true;
  return false;
}

void GameObject::SendMessage(const std::string& method, const Value& arg) {
  // Collect first: a method may add or remove components.
  std::vector<Ref<Component>> targets;
  for (const auto& c : components_)
    if (c->GetType().FindMethod(method)) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.Get();
    // An earlier target's method may have destroyed this component.
    if (!c) continue;
    const TypeInfo* owner = nullptr;
    const MethodInfo* m = c->GetType().FindMethod(method, &owner);
    Value converted;
    // Converted separately for each target, as components may declare different argument kinds
    // under one name. A mismatch is logged and the remaining targets still get the call.
    if (!ConvertValue(arg, m->arg, converted)) {
      Log::Error("SendMessage " + method + " on \"" + name + "\": expects " + ArgKindName(m->arg) + ", got " +
                 ArgKindName(KindOf(arg)));
      continue;
    }
    m->invoke(owner->self(c), converted);
  }
}

}  // namespace engine
