#pragma once
#include "engine/reflect/FieldTraits.h"

namespace Dravik {

class DravikZombieStateManager;

// Standing still: the walk blend settles and the idle timer runs toward the patrol delay.
struct ZombieIdleBehaviour {
  float idleTransitionDuration = 5.0f;  // how fast the walk blend settles, per second
  float idleAnimation = 0.0f;           // which idle the animator plays

  void Init(DravikZombieStateManager& zombie);
  void Run(float dt);

  static void Reflect(engine::RecordBuilder<ZombieIdleBehaviour>& b);

 private:
  DravikZombieStateManager* zombie_ = nullptr;
};

}  // namespace Dravik
