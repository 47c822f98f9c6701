/*
 * Copies, destroys and searches object trees. Both Instantiate overloads build a switched-off copy
 * through CloneTree, place it, and set its active state last, once name, parent and pose are
 * final. Destruction waits in the Runtime's queue or runs at once; a tree gets its callbacks
 * first, then is unlinked and freed. Because callbacks can destroy further objects, teardown holds
 * Ref handles and tests them again after running user code.
 */
#include "engine/object/ObjectOps.h"

#include <unordered_map>

#include "engine/object/Scene.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
class MapRemap : public RefRemap {
 public:
  std::unordered_map<const Object*, Object*> map;
  // Objects outside the cloned tree are not in the map and come back unchanged, so the copy keeps
  // pointing at the same shared object.
  Object* Map(Object* original) const override {
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
};

void CopyFields(Component* dst, const Component* src, const RefRemap& remap) {
  const TypeInfo& type = src->GetType();
  for (auto& [owner, field] : type.AllFields())
    field->copy(owner->self(dst), owner->self(const_cast<Component*>(src)), remap);
}
}  // namespace

// Works in two passes: objects and components are created and entered in the map, then fields are
// copied. In a single pass, a root field that refers to a child could not be remapped, because the
// child's copy would not exist yet.
GameObject* ObjectOps::CloneTree(const GameObject* original, Scene& scene) {
  MapRemap remap;
  std::vector<std::pair<Component*, const Component*>> pairs;

  // Build the copy under an inactive root so that nothing wakes up half-made.
  auto cloneOne = [&](auto& self, const GameObject* src, Transform* parent) -> GameObject* {
    GameObject* copy = scene.CreateObject(src->name);
    if (!parent) {
      // Instantiate later applies the original's own flag through SetActive; a direct caller of
      // CloneTree gets an inactive root.
      copy->activeSelf_ = false;
      copy->activeInHierarchy_ = false;
    } else {
      // CreateObject lists each new object as a root, so a child must leave that list before it is
      // linked under its parent.
      scene.RemoveRoot(copy);
      copy->transform_->parent_ = parent;
      parent->children_.push_back(copy->transform_);
      copy->activeSelf_ = src->activeSelf_;
      copy->activeInHierarchy_ = false;
    }
    copy->tag = src->tag;
    copy->layer = src->layer;
    remap.map[src] = copy;
    const auto& comps = src->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      const Component* c = comps[i].get();
      Component* made = nullptr;
      // Component 0 is the transform that CreateObject already made, so its pose is copied instead
      // of a second plain Transform being added.
      if (i == 0) {
        if (&c->GetType() != &Transform::StaticType()) made = copy->AddComponent(c->GetType());
        made = copy->transform_;
        copy->transform_->CopyPoseFrom(*src->transform_);
      } else {
        made = copy->AddComponent(c->GetType());
      }
      if (!made) continue;
      if (auto* b = ComponentCast<Behaviour>(made)) b->enabled_ = static_cast<const Behaviour*>(c)->enabled_;
      remap.map[c] = made;
      pairs.emplace_back(made, c);
    }
    for (Transform* child : src->transform_->children()) self(self, child->gameObject(), copy->transform_);
    return copy;
  };
  GameObject* root = cloneOne(cloneOne, original, nullptr);
  for (auto& [dst, src] : pairs) CopyFields(dst, src, remap);
  return root;
}

namespace {
// The copy of `original` in the parent's scene (or the active one), still switched off.
GameObject* CloneForInstantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to instantiate is null");
    return nullptr;
  }
  Scene& scene = parent ? *parent->gameObject()->scene() : Runtime::Get().activeScene();
  GameObject* copy = ObjectOps::CloneTree(original, scene);
  copy->name = original->name + "(Clone)";
  return copy;
}
}  // namespace

GameObject* ObjectOps::Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
  GameObject* copy = CloneForInstantiate(original, parent);
  if (!copy) return nullptr;
  Transform* t = copy->transform();
  // The copy is still a root holding the original's local pose. With plain offsets, an original at
  // local x 1 under a parent at x 10 gives a copy at 1 until this sets it to 11.
  if (!parent || worldPositionStays) t->SetPositionAndRotation(original->transform()->position(), original->transform()->rotation());
  if (parent) t->SetParent(parent, worldPositionStays);
  copy->SetActive(original->activeSelf_);
  return copy;
}

GameObject* ObjectOps::Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent) {
  GameObject* copy = CloneForInstantiate(original, parent);
  if (!copy) return nullptr;
  // Parenting comes before the pose because position and rotation are world values: with an
  // unrotated, unscaled parent at x 10 and position x 3, local x becomes -7. Posing first would
  // leave the copy at 13.
  if (parent) copy->transform()->SetParent(parent, false);
  copy->transform()->SetPositionAndRotation(position, rotation);
  copy->SetActive(original->activeSelf_);
  return copy;
}

void ObjectOps::Destroy(Object* object, float delaySeconds) {
  if (!object) return;
  if (Runtime* rt = Runtime::Current()) {
    rt->QueueDestroy(object, delaySeconds);
  } else {
    // Without a Runtime there is no queue, so the delay is ignored.
    DestroyImmediate(object);
  }
}

void ObjectOps::DestroyTree(GameObject* go) {
  std::vector<GameObject*> subtree;
  go->VisitHierarchy(true, [&](GameObject* g) {
    subtree.push_back(g);
    return true;
  });
  Scene* scene = go->scene();
  bool live = scene && scene->live();
  std::vector<Ref<GameObject>> refs(subtree.begin(), subtree.end());
  if (live) {
    // OnDisable for everything that was live, then OnDestroy for everything that woke up.
    for (auto& r : refs)
      if (GameObject* g = r.Get()) g->Deactivate();
    for (auto& r : refs)
      if (GameObject* g = r.Get())
        for (size_t i = 0; i < g->components_.size(); ++i)
          if (auto* b = ComponentCast<Behaviour>(g->components_[i].get()); b && b->engine_.awoken) {
            // Cleared before the call, so a nested destroy from inside OnDestroy cannot run it
            // twice.
            b->engine_.awoken = false;
            b->OnDestroy();
          }
  }
  // Callbacks may have destroyed parts already; take what is left apart.
  if (!refs.front()) return;
  Transform* t = go->transform();
  if (t->parent_) {
    auto& sib = t->parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), t), sib.end());
    t->parent_ = nullptr;
  } else if (go->scene_) {
    go->scene_->RemoveRoot(go);
  }
  // Ownership is gathered first, so the links below can be cut while the released objects still
  // exist.
  std::vector<std::unique_ptr<GameObject>> owned;
  for (auto& r : refs)
    if (GameObject* g = r.Get()) {
      g->activeInHierarchy_ = false;
      if (g->scene_) owned.push_back(g->scene_->Release(g));
    }
  for (auto& o : owned)
    if (o) {
      o->transform_->children_.clear();
      o->transform_->parent_ = nullptr;
    }
  while (!owned.empty()) owned.pop_back();  // children were pushed after parents: reverse order
}

void ObjectOps::DestroyImmediate(Object* object) {
  if (!object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyTree(go);
    return;
  }
  auto* c = dynamic_cast<Component*>(object);
  if (!c) return;
  GameObject* go = c->gameObject();
  if (ComponentCast<Transform>(c)) {
    Log::Error("Destroying the transform of \"" + go->name + "\" is not allowed; destroy the object instead");
    return;
  }
  Ref<Component> ref(c);
  if (auto* b = ComponentCast<Behaviour>(c)) {
    if (b->engine_.live) {
      b->engine_.live = false;
      b->OnDisable();
      if (Runtime* rt = Runtime::Current()) rt->OnBehaviourNotLive(b);
    }
    if (ref && b->engine_.awoken) {
      b->engine_.awoken = false;
      b->OnDestroy();
    }
  }
  // A dead ref means a callback already removed the component; its object may be gone too, so
  // components_ must not be touched.
  if (!ref) return;
  auto& comps = go->components_;
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == c) {
      // Moved out before the erase, so the destructor runs at the end of this block, when the list
      // no longer contains the component.
      std::unique_ptr<Component> dying = std::move(comps[i]);
      comps.erase(comps.begin() + static_cast<long>(i));
      break;
    }
}

void ObjectOps::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  Runtime& rt = Runtime::Get();
  GameObject* root = object->transform()->root()->gameObject();
  if (root != object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping \"" + root->name + "\"");
  if (root->scene() && root->scene() != &rt.persistentScene()) root->scene()->MoveRootTo(root, rt.persistentScene());
}

std::vector<Scene*> ObjectOps::SearchScenes() {
  Runtime* rt = Runtime::Current();
  if (!rt) return {};
  return rt->loadedScenes();
}

// A name without a slash is compared with the active objects of each scene. In a path, the first
// part must name an active root and the rest is followed from there: "A/B/C" looks for B/C under a
// root A. The object reached must be active too.
GameObject* ObjectOps::Find(const std::string& nameOrPath) {
  size_t slash = nameOrPath.find('/');
  for (Scene* s : SearchScenes()) {
    if (slash != std::string::npos) {
      std::string head = nameOrPath.substr(0, slash);
      for (GameObject* r : s->roots())
        if (r->name == head && r->activeInHierarchy())
          if (Transform* t = r->transform()->Find(nameOrPath.substr(slash + 1)); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
      continue;
    }
    for (GameObject* g : s->AllObjects(false))
      if (g->name == nameOrPath) return g;
  }
  return nullptr;
}

GameObject* ObjectOps::FindWithTag(const std::string& tag) {
  for (Scene* s : SearchScenes())
    for (GameObject* g : s->AllObjects(false))
      if (g->tag == tag) return g;
  return nullptr;
}

std::vector<GameObject*> ObjectOps::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (Scene* s : SearchScenes())
    for (GameObject* g : s->AllObjects(false))
      if (g->tag == tag) out.push_back(g);
  return out;
}

}  // namespace engine
