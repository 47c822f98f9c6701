/*
 * Ties a collider's life to the physics world: enabling adds it, disabling or destroying removes
 * it. The queries check world_ or entry_ first and use the world's data when set. Otherwise they
 * fall back to the transform, the given position or no hit.
 */
#include "engine/physics/Collider.h"

#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(Collider) { t.Field("isTrigger", &Collider::isTrigger).Field("material", &Collider::material); }

Collider::~Collider() {
  if (world_) world_->RemoveCollider(this, false);
  PhysicsWorld::ColliderDestroyed(this);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(this); }

void Collider::OnDisable() {
  if (world_) world_->RemoveCollider(this, true);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (entry_) return entry_->body ? entry_->body->rb : nullptr;
  // The walk starts at this object and passes over disabled bodies, so an enabled one further up
  // can still be found.
  for (const Transform* t = transform(); t; t = t->parent())
    if (Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  Bounds b;
  if (!entry_) {
    b.center = transform()->position();
    return b;
  }
  world_->FlushPending();
  world_->SyncCollider(*entry_);
  // Corners at 1 and 5 on an axis give centre 3 and extent 2.
  b.center = FromBt((entry_->aabbMin + entry_->aabbMax) * 0.5f);
  b.extents = FromBt((entry_->aabbMax - entry_->aabbMin) * 0.5f);
  return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
  return world_ ? world_->ColliderClosestPoint(this, position) : position;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance) const {
  return world_ && world_->ColliderRaycast(this, ray, maxDistance, hitInfo);
}

}  // namespace engine
