/*
 * Looks for targets in timed sweeps instead of on each physics step. SearchRoutine repeats Search,
 * which gathers the colliders in Range, filters them by view cone, obstacles and tag, and passes
 * accepted ones to the chase. visibleTargets is rebuilt on each sweep, and while it has entries
 * IdentifyStates leaves the state alone. Init must come before the rest, as they all work through
 * ai_.
 */
#include "game/enemies/ShooterAISightBehaviour.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/ShooterAIStateManager.h"

namespace Korvane {

void ShooterAISightBehaviour::Reflect(engine::RecordBuilder<ShooterAISightBehaviour>& b) {
  using S = ShooterAISightBehaviour;
  b.Field("Range", &S::Range)
      .Field("Angle", &S::Angle)
      .Field("SearchIterationTime", &S::SearchIterationTime)
      .Field("targetMask", &S::targetMask)
      .Field("obstacleMask", &S::obstacleMask)
      .Field("visibleTargets", &S::visibleTargets);
}

void ShooterAISightBehaviour::CreateSensor() {
  engine::GameObject* sensor = engine::GameObject::Create("Sensor Trigger", ai_->gameObject()->scene());
  sensor->transform()->SetParent(ai_->transform(), false);
  sensor->transform()->SetLocalPosition(engine::Vector3::zero());
  sensor->transform()->SetLocalRotation(engine::Quaternion::identity());
  sensor->layer = engine::LayerMask::NameToLayer(kSensorLayer);
  auto* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  // Copied once from Range, so a later change of Range affects the sweeps but not this sphere.
  sphere->radius = Range;
}

engine::Routine ShooterAISightBehaviour::SearchRoutine() {
  while (true) {
    co_await engine::WaitForSeconds(SearchIterationTime);
    Search();
  }
}

void ShooterAISightBehaviour::Search() {
  visibleTargets.clear();
  ShooterAIStateManager& ai = *ai_;
  const engine::Transform* self = ai.transform();
  const engine::Vector3 eye = self->position();
  for (engine::Collider* c : engine::Physics::OverlapSphere(eye, Range, targetMask)) {
    engine::Transform* target = c->transform();
    if (target->IsChildOf(self)) continue;  // its own body and triggers
    const engine::Vector3 toTarget = target->position() - eye;
    const engine::Vector3 d = toTarget.normalized();
    // Half the cone lies on each side of the forward direction: with Angle 90 a target 40 degrees
    // off passes and one at 45 is dropped. At the default of 0 nothing passes.
    if (engine::Vector3::Angle(self->forward(), d) >= Angle / 2.0f) continue;
    engine::GameObject* go = target->gameObject();
    if (engine::Physics::Raycast(eye, d, toTarget.magnitude(), obstacleMask)) {
      // A target inside the cone but behind an obstacle is not listed as visible; the chase is
      // only told about it as a last position.
      ai.ChaseBehaviour.SetLastPlayerPositionVector(target);
      continue;
    }
    if (ai._AIType == AIType::Companion && go->CompareTag("Player")) return;
    if (go->CompareTag("ShooterAI")) {
      // Searches upward as well, because the collider found may sit on a child of the shooter's
      // root.
      const auto* other = go->GetComponentInParent<ShooterAIStateManager>();
      if (other && other->_AIType == ai._AIType) return;
    }
    if (go->CompareTag("DravikZombie") || go->CompareTag("ShooterAI") || go->CompareTag("Player") ||
        go->CompareTag("Turret")) {
      visibleTargets.emplace_back(target);
      ai.ChaseBehaviour.CanChaseThisTarget(target);
    }
  }
}

}  // namespace Korvane
