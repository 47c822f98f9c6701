#pragma once
#include "engine/object/Object.h"
#include "game/tpkit/RadarableObject.h"

namespace Brannoc {

class ZombieBehaviour;

// The kit zombie's marker on the radar: it goes when its own zombie is killed.
class ZombieRadarableObject : public RadarableObject {
  ENGINE_COMPONENT(ZombieRadarableObject, RadarableObject)

 public:
  void Awake() override;
  void OnDestroy() override;

  void OnZombieKilled(ZombieBehaviour* killed);

 private:
  engine::Ref<ZombieBehaviour> zombie;
  bool subscribed_ = false;
};

}  // namespace Brannoc
