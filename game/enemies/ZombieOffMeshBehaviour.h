#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "engine/tween/AnimationCurve.h"

namespace Dravik {

class DravikZombieStateManager;

// How the zombie crosses links of one kind: the animator bool of the crossing animation, the
// height over normalised time and how long it takes.
struct OffmeshLinksAreas {
  std::string AnimatorBool;
  engine::AnimationCurve offmeshCurve;
  float TransitDuration = 0.0f;
  static void Reflect(engine::RecordBuilder<OffmeshLinksAreas>& b);
};

// Crossing an off-mesh link: a straight line from the link's start to its end, raised by the
// area's curve, while the area's animation plays. A link without settings is completed at once.
struct ZombieOffMeshBehaviour {
  bool hasTraversed = false;
  bool isTraversing = false;
  std::string currentAnimatorBool;
  float currentTransitDuration = 0.0f;
  engine::AnimationCurve currentOffmeshCurve;
  std::vector<OffmeshLinksAreas> OffMeshAreas;
  engine::Vector3 startPos;
  engine::Vector3 endPos;

  void Init(DravikZombieStateManager& zombie);
  engine::Routine Traverse();

  static void Reflect(engine::RecordBuilder<ZombieOffMeshBehaviour>& b);

 private:
  const OffmeshLinksAreas* AreaFor(const std::string& animatorBool) const;
  // Without settings: onto the far end of the link at once.
  void CompleteAtOnce(const std::string& why);

  DravikZombieStateManager* zombie_ = nullptr;
};

}  // namespace Dravik
