#pragma once
#include <string>
#include <vector>

#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Camera.h"

namespace Korvane {

class KorvaneFPSController;

// The view cone of a melee weapon and the targets seen in it since the last blow.
struct MeleeAttackFOVProperties {
  engine::LayerMask hitMask;       // candidates
  engine::LayerMask obstacleMask;  // what hides a candidate
  float AttackDistance = 3.0f;
  float Angle = 35.0f;  // full cone angle, degrees
  std::vector<std::string> hitTags;
  std::vector<engine::Ref<engine::Transform>> visibleTargets;
  engine::Ref<KorvaneFPSController> _controller;
  engine::Ref<engine::Camera> _mainCamera;

  void Initialize(KorvaneFPSController* controller, engine::Camera* mainCamera);
  // Lists the candidates around the player that the camera sees inside the cone. Candidates come
  // nearest first; the first with a tag not in hitTags ends the search for this frame. A listed
  // target stays listed until a blow empties the list.
  void SearchTargets();
  bool Listed(const engine::Transform* target) const;
  // Whether `target` is inside the cone and nothing of obstacleMask hides it.
  bool InView(const engine::Vector3& playerPosition, const engine::Transform& target) const;

  static void Reflect(engine::RecordBuilder<MeleeAttackFOVProperties>& b);
};

}  // namespace Korvane
