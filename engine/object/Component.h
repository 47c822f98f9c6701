#pragma once
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/reflect/Value.h"

namespace engine {

class GameObject;
class Transform;
class TypeInfo;

// Declares a component type's self-description. Put it first in the class body; define the
// description with ENGINE_REGISTER in the source file.
#define ENGINE_COMPONENT(Type, Base)                                            \
 public:                                                                        \
  using Super = Base;                                                           \
  static const ::engine::TypeInfo& StaticType();                                \
  const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
                                                                                \
 private:

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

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

}  // namespace engine
