/*
 * Stores a local pose and derives the world pose from it on demand. Setters write local values and
 * mark the subtree dirty; world readers go through localToWorldMatrix, which brings the parents up
 * to date first and caches the result. World-space setters convert into the parent's space and end
 * in the local setters. SetParent also updates child lists, scene roots and ownership, which have
 * to agree with the hierarchy.
 */
#include "engine/object/Transform.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"

namespace engine {

ENGINE_REGISTER(Transform) {}

Transform::~Transform() = default;

uint64_t Transform::NextPoseVersion() {
  static uint64_t clock = 0;  // main thread only, like the object table
  return ++clock;
}

// A clean transform always has clean parents (computing it computes them), so a dirty one
// already has dirty descendants and the walk can stop there: they took a new version when they
// turned dirty, which is after anyone last read their clean pose.
void Transform::MarkDirty() {
  hasChanged = true;
  // Taken even when already dirty, so a second change before any read still gives a new version.
  poseVersion_ = NextPoseVersion();
  if (dirty_) return;
  dirty_ = true;
  for (Transform* c : children_) c->MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  if (dirty_) {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
      world_ = parent_->localToWorldMatrix() * local;
      // Rotation is cached beside the matrix because the matrix also contains scale. Normalizing
      // keeps rounding errors from building up down the chain.
      worldRotation_ = (parent_->rotation() * localRotation_).normalized();
    } else {
      world_ = local;
      worldRotation_ = localRotation_;
    }
    dirty_ = false;
  }
  return world_;
}

Vector3 Transform::position() const {
  const Matrix4x4& m = localToWorldMatrix();
  return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quaternion Transform::rotation() const {
  // Called for its side effect: it refreshes worldRotation_ when the pose is dirty.
  localToWorldMatrix();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  // Scales are multiplied axis by axis without regard to rotation, so a rotated child under an
  // uneven scale gets an approximation.
  for (Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
  return s;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& q) {
  localRotation_ = q.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetPosition(const Vector3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
  // Solves parent * local = q for the local rotation.
  SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  SetRotation(q);
  SetPosition(p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return worldToLocalMatrix().MultiplyPoint3x4(p);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& t, Space relativeTo) {
  if (relativeTo == Space::World)
    SetPosition(position() + t);
  else
    SetPosition(position() + TransformDirection(t));
}

void Transform::Translate(const Vector3& t, const Transform* relativeTo) {
  SetPosition(position() + (relativeTo ? relativeTo->TransformDirection(t) : t));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  // Multiplying on the right turns about the object's own axes, on the left about the world axes.
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  SetPosition(point + q * (position() - point));
  SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 d = worldPosition - position();
  // The limit is on the squared length, so a target closer than about 1e-6 units gives no usable
  // direction and the rotation is kept.
  if (d.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // The walk starts at the new parent itself, so parenting to this transform is refused too. A
  // cycle would make root() and the other parent walks loop forever.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) {
      Log::Error("SetParent: \"" + name() + "\" cannot become a child of its own descendant; hierarchy unchanged");
      return;
    }
  GameObject* go = gameObject();
  // The world pose must be read before parent_ changes, since it is derived through the old
  // parent.
  Vector3 worldPos = position();
  Quaternion worldRot = rotation();
  Vector3 worldScale = lossyScale();

  Scene* oldScene = go->scene();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  } else if (oldScene) {
    oldScene->RemoveRoot(go);
  }
  parent_ = parent;
  Scene* newScene = parent ? parent->gameObject()->scene() : oldScene;
  if (newScene != oldScene && oldScene && newScene) {
    // Ownership follows the hierarchy: the subtree moves to the new parent's scene.
    std::vector<GameObject*> subtree;
    go->VisitHierarchy(true, [&](GameObject* g) {
      subtree.push_back(g);
      return true;
    });
    for (GameObject* g : subtree) newScene->Adopt(oldScene->Release(g));
  }
  if (parent)
    parent->children_.push_back(this);
  else if (newScene)
    newScene->AddRoot(go);

  if (worldPositionStays) {
    // Divides out the new parent's scale per axis: world scale 6 under a parent of 2 gives local
    // 3. A zero axis cannot be divided out, so the world value is stored as it is.
    Vector3 pl = parent ? parent->lossyScale() : Vector3::one();
    localScale_ = {pl.x != 0 ? worldScale.x / pl.x : worldScale.x, pl.y != 0 ? worldScale.y / pl.y : worldScale.y,
                   pl.z != 0 ? worldScale.z / pl.z : worldScale.z};
    localRotation_ = parent ? (Quaternion::Inverse(parent->rotation()) * worldRot).normalized() : worldRot;
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  // Needed even when the local pose is unchanged, because the cached world pose was built with the
  // old parent.
  MarkDirty();
  go->PropagateActivation();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("Transform child out of bounds: \"" + name() + "\" has " + std::to_string(childCount()) +
               " children, index " + std::to_string(index));
    return nullptr;
  }
  return children_[static_cast<size_t>(index)];
}

// Follows names downward, starting with the children. Siblings may share a name, so a branch that
// fails does not end the search: for "a/b", an "a" without a "b" is passed over for the next "a".
// Active state is not checked.
Transform* Transform::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (Transform* c : children_) {
    if (c->name() != head) continue;
    if (slash == std::string::npos) return c;
    if (Transform* t = c->Find(path.substr(slash + 1))) return t;
  }
  return nullptr;
}

bool Transform::IsChildOf(const Transform* parent) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == parent) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* sib = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    sib = &parent_->children_;
  } else if (Scene* s = gameObject()->scene()) {
    for (GameObject* g : s->roots()) roots.push_back(g->transform());
    sib = &roots;
  }
  // With neither a parent nor a scene there is no list to search, and the index reads as 0.
  if (!sib) return 0;
  auto it = std::find(sib->begin(), sib->end(), this);
  return it == sib->end() ? 0 : static_cast<int>(it - sib->begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& sib = parent_->children_;
    // Removal comes first, so the index counts only the other siblings: moving A to 2 in [A, B, C]
    // gives [B, C, A].
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
  } else if (Scene* s = gameObject()->scene()) {
    s->RemoveRoot(gameObject());
    s->AddRoot(gameObject(), index);
  }
}

// The large index is clamped to the end for a child, and AddRoot appends for a root.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // SetParent erases each child from children_, which would invalidate a loop over the list
  // itself.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

std::string Transform::GetPath() const {
  std::string p = name();
  for (Transform* t = parent_; t; t = t->parent_) p = t->name() + "/" + p;
  return p;
}

void Transform::CopyPoseFrom(const Transform& other) {
  // Only local values are copied, so under different parents the two can still differ in world
  // space.
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
  MarkDirty();
}

}  // namespace engine
