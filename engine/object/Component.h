#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Object.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/Value.h"

namespace engine {

class GameObject;
class Transform;

// Declares a component type's self-description. Put it first in the class body; define the
// description with ENGINE_REGISTER in the source file.
#define ENGINE_COMPONENT(Type, Base)                                            \
 public:                                                                        \
  using Super = Base;                                                           \
  using EngineComponentSelf = Type;                                             \
  static const ::engine::TypeInfo& StaticType();                                \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                                \
 private:

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  using EngineComponentSelf = Component;
  virtual const TypeInfo& GetType() const = 0;
  static const TypeInfo& StaticType();

  GameObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& t) const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  void SendMessage(const std::string& method, const Value& arg = {}) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class ObjectOps;
  GameObject* owner_ = nullptr;
};

// A type that describes itself (ENGINE_COMPONENT, or Component and Behaviour themselves), as
// opposed to an interface or a subclass that reuses its base's description.
template <class T>
concept DescribedComponent = requires {
  typename T::EngineComponentSelf;
} && std::is_same_v<typename T::EngineComponentSelf, T>;

// Checked downcast of a component. Described types are matched by their type description (one
// compare against a precomputed base chain); anything else falls back to dynamic_cast.
template <class T>
T* ComponentCast(Component* c) {
  using U = std::remove_cv_t<T>;
  if constexpr (std::is_same_v<U, Component>) {
    return c;
  } else if constexpr (DescribedComponent<U>) {
    return c && c->GetType().IsA(U::StaticType()) ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}
template <class T>
const T* ComponentCast(const Component* c) {
  return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace engine
