#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Component.h"
#include "engine/object/Transform.h"

namespace engine {

class Scene;

// A named object with a tag, a layer, an active flag, a Transform and an ordered list of
// components. Its scene owns it.
class GameObject final : public Object {
 public:
  // Creates an object at the root of the active scene (or of `scene`).
  static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0..31, see LayerMask

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  // Adds a component of a registered type; a Transform subtype replaces the transform.
  Component* AddComponent(const TypeInfo& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    VisitHierarchy(includeInactive, [&](GameObject* go) {
      if (!found) found = go->GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    VisitHierarchy(includeInactive, [&](GameObject* go) {
      for (T* t : go->GetComponents<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
      GameObject* go = t->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const Transform* t = transform_; t; t = t->parent()) {
      GameObject* go = t->gameObject();
      if (!includeInactive && !go->activeInHierarchy()) continue;
      for (T* c : go->GetComponents<T>()) out.push_back(c);
    }
    return out;
  }
  Component* GetComponent(const TypeInfo& type) const;
  Component* GetComponent(const std::string& typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component of this object that has it; silent when none.
  void SendMessage(const std::string& method, const Value& arg = {});
  // True when some component (or the object itself) answers to the method name.
  bool HasMethod(const std::string& method) const;
  // Methods answered by the object itself: "SetActive" (bool).
  bool InvokeOwnMethod(const std::string& method, const Value& arg);
  static bool IsOwnMethod(const std::string& method);

  // Depth-first, this object first; the visitor returns false to stop. Inactive children (and
  // their subtrees) are skipped unless asked for.
  template <class F>
  void VisitHierarchy(bool includeInactive, F&& visit) const {
    VisitImpl(const_cast<GameObject*>(this), includeInactive, visit);
  }

  // Engine bookkeeping.
  bool destroyRequested = false;
  bool isPersistent() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class ObjectOps;
  GameObject() = default;

  template <class F>
  static bool VisitImpl(GameObject* go, bool includeInactive, F& visit) {
    if (!includeInactive && !go->activeInHierarchy_) return true;
    if (!visit(go)) return false;
    for (size_t i = 0; i < go->transform_->children().size(); ++i)
      if (!VisitImpl(go->transform_->children()[i]->gameObject(), includeInactive, visit)) return false;
    return true;
  }

  // Recomputes activeInHierarchy for this subtree and runs Awake/OnEnable or OnDisable.
  void PropagateActivation();
  void Activate();
  void Deactivate();
  bool ActivateOwnComponents();

  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  size_t sceneIndex_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return owner_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponents() const {
  return owner_->GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return owner_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
