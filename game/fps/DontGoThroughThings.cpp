/*
 * Checks the path covered since the last fixed step and pulls the object back when that path
 * crossed something solid. Start measures the collider and records the first position. FixedUpdate
 * casts a ray along any move longer than the smallest half-size, then stores the final position as
 * the start of the next check. Without a collider no ray is cast.
 */
#include "game/fps/DontGoThroughThings.h"

#include <algorithm>
#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, DontGoThroughThings) {
  using D = Korvane::DontGoThroughThings;
  t.Field("sendTriggerMessage", &D::sendTriggerMessage)
      .Field("layerMask", &D::layerMask)
      .Field("skinWidth", &D::skinWidth)
      .Field("minimumExtent", &D::minimumExtent)
      .Field("partialExtent", &D::partialExtent)
      .Field("sqrMinimumExtent", &D::sqrMinimumExtent)
      .Field("previousPosition", &D::previousPosition)
      .Field("myRigidbody", &D::myRigidbody)
      .Field("myCollider", &D::myCollider);
}

namespace Korvane {

void DontGoThroughThings::Start() {
  myRigidbody = GetComponent<engine::Rigidbody>();
  myCollider = GetComponent<engine::Collider>();
  previousPosition = myRigidbody ? myRigidbody->position() : transform()->position();
  if (!myCollider) return;
  const engine::Vector3 e = myCollider->bounds().extents;
  minimumExtent = std::min({e.x, e.y, e.z});
  // With a smallest half-size of 0.2 and skinWidth 0.1 this is 0.18, so the object is put back
  // overlapping the surface by about 0.02 and the physics can still find a contact.
  partialExtent = minimumExtent * (1.0f - skinWidth);
  sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::FixedUpdate() {
  engine::Rigidbody* body = myRigidbody.Get();
  const engine::Vector3 now = body ? body->position() : transform()->position();
  const engine::Vector3 move = now - previousPosition;
  const float sqrMove = move.sqrMagnitude();
  if (myCollider && sqrMove > sqrMinimumExtent) {
    // The move is longer than minimumExtent here, so length is above 0 and the division below is
    // defined.
    const float length = std::sqrt(sqrMove);
    // Its own colliders and what it is told to pass through (the thrower) do not count.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(previousPosition, move, length, layerMask,
                                                                     engine::QueryTriggerInteraction::Collide)) {
      if (!hit.collider || hit.collider->transform()->IsChildOf(transform())) continue;
      if (engine::Physics::GetIgnoreCollision(myCollider.Get(), hit.collider)) continue;
      if (hit.collider->isTrigger) continue;  // passed through, as the physics does
      const engine::Vector3 at = hit.point - (move / length) * partialExtent;
      if (body) body->SetPosition(at);
      else transform()->SetPosition(at);
      // The first accepted hit is taken as the nearest, which relies on RaycastAll giving hits in
      // order of distance.
      break;
    }
  }
  // Read again after a correction, so the next ray starts on the near side of the obstacle.
  previousPosition = body ? body->position() : transform()->position();
}

}  // namespace Korvane
