/*
 * Owns its objects in one list and keeps the order of roots in another. Each object stores its
 * index in the owning list, so Release needs no search. Traversal starts at the roots, which
 * leaves the owning list free to be reordered. Objects change scene one at a time, through Release
 * on the old one and Adopt on the new.
 */
#include "engine/object/Scene.h"

#include <algorithm>

#include "engine/object/GameObject.h"

namespace engine {

Scene::Scene(std::string n) : name(std::move(n)) {}

Scene::~Scene() {
  // Unlink the hierarchy first so no transform points at a freed parent while objects go.
  for (auto& go : owned_) {
    go->transform()->parent_ = nullptr;
    go->transform()->children_.clear();
  }
  roots_.clear();
  while (!owned_.empty()) owned_.pop_back();
}

void Scene::Activate() {
  if (live_) return;
  live_ = true;
  // Activation can run game code that destroys, moves or reparents roots, so the list is copied as
  // handles and each is tested again before its turn.
  std::vector<Ref<GameObject>> roots(roots_.begin(), roots_.end());
  for (auto& r : roots)
    if (GameObject* g = r.Get(); g && g->scene() == this && !g->transform()->parent()) g->Activate();
}

GameObject* Scene::CreateObject(const std::string& objectName) {
  std::unique_ptr<GameObject> go(new GameObject());
  go->name = objectName;
  auto t = std::make_unique<Transform>();
  t->owner_ = go.get();
  go->transform_ = t.get();
  // The transform must be component 0: CloneTree relies on that position.
  go->components_.push_back(std::move(t));
  go->activeInHierarchy_ = true;
  GameObject* raw = go.get();
  Adopt(std::move(go));
  AddRoot(raw);
  return raw;
}

std::vector<GameObject*> Scene::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> out;
  out.reserve(owned_.size());
  for (GameObject* r : roots_)
    r->VisitHierarchy(includeInactive, [&](GameObject* g) {
      out.push_back(g);
      return true;
    });
  return out;
}

void Scene::MoveRootTo(GameObject* root, Scene& other) {
  if (&other == this || root->scene_ != this || root->transform()->parent()) return;
  std::vector<GameObject*> subtree;
  root->VisitHierarchy(true, [&](GameObject* g) {
    subtree.push_back(g);
    return true;
  });
  RemoveRoot(root);
  for (GameObject* g : subtree) other.Adopt(Release(g));
  other.AddRoot(root);
}

void Scene::AddRoot(GameObject* go, int index) {
  if (index < 0 || index >= static_cast<int>(roots_.size()))
    roots_.push_back(go);
  else
    roots_.insert(roots_.begin() + index, go);
}

void Scene::RemoveRoot(GameObject* go) { roots_.erase(std::remove(roots_.begin(), roots_.end(), go), roots_.end()); }

void Scene::Adopt(std::unique_ptr<GameObject> go) {
  go->scene_ = this;
  go->sceneIndex_ = owned_.size();
  owned_.push_back(std::move(go));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* go) {
  size_t i = go->sceneIndex_;
  if (i >= owned_.size() || owned_[i].get() != go) return nullptr;
  std::unique_ptr<GameObject> out = std::move(owned_[i]);
  // The last object fills the gap: releasing B from [A, B, C, D] leaves [A, D, C]. D's index must
  // change from 3 to 1, or its own release would fail the check above.
  if (i + 1 != owned_.size()) {
    owned_[i] = std::move(owned_.back());
    owned_[i]->sceneIndex_ = i;
  }
  owned_.pop_back();
  out->scene_ = nullptr;
  return out;
}

}  // namespace engine
