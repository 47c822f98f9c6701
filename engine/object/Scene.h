#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// The owner of a set of objects. A scene is "live" once it has been activated: from then on its
// objects receive lifecycle callbacks. A scene being built (loading, or a prefab's template) is
// not live, so building it runs no game code.
class Scene {
 public:
  explicit Scene(std::string name = "Untitled");
  ~Scene();  // destroys what is left without callbacks (see Runtime for the orderly unload)
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  std::string name;
  std::string path;     // file it came from, if any
  int buildIndex = -1;  // -1 when not in the build list

  bool live() const { return live_; }
  // Makes the scene live: every root in order is activated (Awake, OnEnable, Start queued).
  void Activate();

  GameObject* CreateObject(const std::string& name);
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const { return roots_; }
  size_t objectCount() const { return owned_.size(); }
  // Every object, roots in order and each subtree depth-first.
  std::vector<GameObject*> AllObjects(bool includeInactive = true) const;

  // Moves a root object and its subtree to another scene (e.g. the persistent one).
  void MoveRootTo(GameObject* root, Scene& other);

 private:
  friend class GameObject;
  friend class Transform;
  friend class ObjectOps;
  void AddRoot(GameObject* go, int index = -1);
  void RemoveRoot(GameObject* go);
  void Adopt(std::unique_ptr<GameObject> go);
  std::unique_ptr<GameObject> Release(GameObject* go);

  bool live_ = false;
  std::vector<GameObject*> roots_;
  std::vector<std::unique_ptr<GameObject>> owned_;
};

}  // namespace engine
