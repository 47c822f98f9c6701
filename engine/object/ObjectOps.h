#pragma once
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

namespace engine {

class Scene;

// Instantiate, destroy and scene searches. Searches see the loaded scenes (the active one and the
// persistent one), active objects only unless asked otherwise.
class ObjectOps {
 public:
  static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr,
                                 bool worldPositionStays = false);
  static GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent = nullptr);
  static void Destroy(Object* object, float delaySeconds = 0.0f);
  static void DestroyImmediate(Object* object);
  static void DontDestroyOnLoad(GameObject* object);
  static GameObject* Find(const std::string& nameOrPath);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  static std::vector<Scene*> SearchScenes();

  // Copies an object tree into `scene` without running callbacks; refs inside the tree are
  // remapped to the copies. The copy is a root of `scene`.
  static GameObject* CloneTree(const GameObject* original, Scene& scene);
  // Destroys an object tree now, with OnDisable/OnDestroy when its scene is live.
  static void DestroyTree(GameObject* go);
};

inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false) {
  return ObjectOps::Instantiate(original, parent, worldPositionStays);
}
inline GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent = nullptr) {
  return ObjectOps::Instantiate(original, position, rotation, parent);
}
// Instantiates the object a component sits on and returns the copy's matching component.
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
  if (!original) return nullptr;
  const auto& comps = original->gameObject()->components();
  size_t index = 0;
  while (index < comps.size() && comps[index].get() != original) ++index;
  GameObject* copy = ObjectOps::Instantiate(original->gameObject(), position, rotation, parent);
  return copy && index < copy->components().size() ? ComponentCast<T>(copy->components()[index].get()) : nullptr;
}
inline void Destroy(Object* object, float delaySeconds = 0.0f) { ObjectOps::Destroy(object, delaySeconds); }
template <class T>
void Destroy(const Ref<T>& ref, float delaySeconds = 0.0f) {
  ObjectOps::Destroy(ref.Get(), delaySeconds);
}
inline void DestroyImmediate(Object* object) { ObjectOps::DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { ObjectOps::DontDestroyOnLoad(object); }

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (Scene* s : ObjectOps::SearchScenes())
    for (GameObject* go : s->AllObjects(includeInactive))
      if (includeInactive || go->activeInHierarchy())
        if (T* t = go->GetComponent<T>()) return t;
  return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Scene* s : ObjectOps::SearchScenes())
    for (GameObject* go : s->AllObjects(includeInactive))
      if (includeInactive || go->activeInHierarchy())
        for (T* t : go->GetComponents<T>()) out.push_back(t);
  return out;
}

}  // namespace engine
