/*
 * Finds what a melee blow can reach. SearchTargets collects colliders around the player, filters
 * them by tag and passes new ones to InView, which tests the cone and the obstacles. Targets that
 * pass are added to visibleTargets, which this code only ever extends. Initialize must supply the
 * controller and the camera first, as without either one nothing is listed.
 */
#include "game/fps/MeleeAttackFOVProperties.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/KorvaneFPSController.h"

namespace Korvane {

void MeleeAttackFOVProperties::Reflect(engine::RecordBuilder<MeleeAttackFOVProperties>& b) {
  using F = MeleeAttackFOVProperties;
  b.Field("hitMask", &F::hitMask)
      .Field("obstacleMask", &F::obstacleMask)
      .Field("AttackDistance", &F::AttackDistance)
      .Field("Angle", &F::Angle)
      .Field("hitTags", &F::hitTags)
      .Field("visibleTargets", &F::visibleTargets)
      .Field("_controller", &F::_controller)
      .Field("_mainCamera", &F::_mainCamera);
}

void MeleeAttackFOVProperties::Initialize(KorvaneFPSController* controller, engine::Camera* mainCamera) {
  _controller = controller;
  _mainCamera = mainCamera;
}

bool MeleeAttackFOVProperties::Listed(const engine::Transform* target) const {
  return std::any_of(visibleTargets.begin(), visibleTargets.end(),
                     [target](const engine::Ref<engine::Transform>& t) { return t.Get() == target; });
}

bool MeleeAttackFOVProperties::InView(const engine::Vector3& playerPosition, const engine::Transform& target) const {
  const engine::Camera* camera = _mainCamera.Get();
  if (!camera) return false;
  const engine::Transform* eye = camera->transform();
  const engine::Vector3 toTarget = target.position() - playerPosition;
  const engine::Vector3 dir = toTarget.normalized();
  // Angle spans the whole cone, so half of it is allowed on each side of the camera's forward
  // direction. With 35 degrees a target 17 degrees off passes, and one at exactly 17.5 does not.
  if (engine::Vector3::Angle(eye->forward(), dir) >= Angle / 2.0f) return false;
  // The ray is no longer than the distance to the target, so an obstacle well behind it does not
  // hide it.
  return !engine::Physics::Raycast(eye->position(), dir, toTarget.magnitude(), obstacleMask);
}

void MeleeAttackFOVProperties::SearchTargets() {
  const KorvaneFPSController* controller = _controller.Get();
  if (!controller) return;
  const engine::Vector3 at = controller->transform()->position();
  for (engine::Collider* candidate : engine::Physics::OverlapSphere(at, AttackDistance, hitMask)) {
    const std::string& tag = candidate->gameObject()->tag;
    if (std::find(hitTags.begin(), hitTags.end(), tag) == hitTags.end()) return;
    engine::Transform* target = candidate->transform();
    // Keeps the list free of duplicates, both from earlier frames and from several colliders on
    // one transform. It also spares listed targets the cone test and raycast, so they stay listed
    // after leaving the view.
    if (Listed(target)) continue;
    if (InView(at, *target)) visibleTargets.emplace_back(target);
  }
}

}  // namespace Korvane
