#pragma once
#include "engine/object/Object.h"
#include "game/tpkit/RadarableObject.h"

namespace Brannoc {

class EnemyBehaviour;

// The kit enemy's marker on the radar: it goes when its own enemy is killed.
class EnemyRadarableObject : public RadarableObject {
  ENGINE_COMPONENT(EnemyRadarableObject, RadarableObject)

 public:
  void Awake() override;
  void OnDestroy() override;

  void OnEnemyKilled(EnemyBehaviour* killed);

 private:
  engine::Ref<EnemyBehaviour> enemy;
  bool subscribed_ = false;
};

}  // namespace Brannoc
