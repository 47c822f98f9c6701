/*
 * Finds targets by a timed search and hands them to the chase code. SearchRoutine calls Search at
 * intervals; Search narrows the colliders in a sphere by ownership, view cone and line of sight,
 * then reports each one left as a chase candidate or as a last known position. CreateSensor
 * separately builds a trigger child of the same range.
 */
#include "game/enemies/ZombieSightBehaviour.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/DravikZombieStateManager.h"

namespace Dravik {

void TargetsToDetect::Reflect(engine::RecordBuilder<TargetsToDetect>& b) {
  b.Field("targetTag", &TargetsToDetect::targetTag).Field("targetDetectionPriority", &TargetsToDetect::targetDetectionPriority);
}

void ZombieSightBehaviour::Reflect(engine::RecordBuilder<ZombieSightBehaviour>& b) {
  using S = ZombieSightBehaviour;
  b.Field("targetsToDetect", &S::targetsToDetect)
      .Field("Range", &S::Range)
      .Field("Angle", &S::Angle)
      .Field("SearchIterationTime", &S::SearchIterationTime)
      .Field("targetMask", &S::targetMask)
      .Field("obstacleMask", &S::obstacleMask)
      .Field("visibleTargets", &S::visibleTargets);
}

void ZombieSightBehaviour::Init(DravikZombieStateManager& zombie) { zombie_ = &zombie; }

void ZombieSightBehaviour::CreateSensor() {
  engine::GameObject* sensor = engine::GameObject::Create("Sensor Trigger", zombie_->gameObject()->scene());
  sensor->transform()->SetParent(zombie_->transform(), false);
  sensor->transform()->SetLocalPosition(engine::Vector3::zero());
  sensor->transform()->SetLocalRotation(engine::Quaternion::identity());
  sensor->layer = kSensorLayer;
  auto* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  // The radius is copied here, so a later change of Range reaches Search but not this trigger.
  sphere->radius = Range;
}

engine::Routine ZombieSightBehaviour::SearchRoutine() {
  while (true) {
    // The wait comes first, so the first search happens one interval after the routine starts.
    co_await engine::WaitForSeconds(SearchIterationTime);
    Search();
  }
}

int ZombieSightBehaviour::PriorityOf(const std::string& tag) const {
  for (const TargetsToDetect& t : targetsToDetect)
    if (t.targetTag == tag) return t.targetDetectionPriority;
  return 0;
}

void ZombieSightBehaviour::Search() {
  // The list holds the result of the latest search only.
  visibleTargets.clear();
  const engine::Transform* self = zombie_->transform();
  const engine::Vector3 eye = self->position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(eye, Range, targetMask)) {
    engine::Transform* target = c->transform();
    if (target->IsChildOf(self)) continue;  // its own body and sensor
    const engine::Vector3 toTarget = target->position() - eye;
    const engine::Vector3 d = toTarget.normalized();
    // Angle is the full cone, so 90 accepts targets less than 45 degrees off the forward
    // direction. An Angle of 0 rejects everything.
    if (engine::Vector3::Angle(self->forward(), d) >= Angle / 2.0f) continue;
    // The ray is only as long as the distance to the target, so an obstacle behind the target does
    // not hide it.
    if (!engine::Physics::Raycast(eye, d, toTarget.magnitude(), obstacleMask)) {
      visibleTargets.emplace_back(target);
      zombie_->chaseBehaviour.CanChaseThisTarget(target);
    } else {
      // In the cone but blocked: only the position is passed on, and the target stays out of
      // visibleTargets.
      zombie_->chaseBehaviour.SetLastPlayerPositionVector(target);
    }
    // Checked after each report to the chase code, so a zombie in the Die state reports no further
    // targets.
    if (zombie_->currentZombieState == ZombieStates::Die) return;
  }
}

}  // namespace Dravik
