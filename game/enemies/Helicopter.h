#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "game/core/Base.h"

namespace Brannoc {

// Scenery: flies a closed loop of checkpoints with tweens (scaled time, so it waits while the
// game is paused) and spins its rotor. It neither shoots nor takes damage.
class Helicopter : public Quillet::Base {
  ENGINE_COMPONENT(Helicopter, Quillet::Base)

 public:
  struct CheckPoint {
    engine::Ref<engine::Transform> point;
    float moveTime = 0.0f;  // seconds to fly to it

    static void Reflect(engine::RecordBuilder<CheckPoint>& b);
  };

  engine::Ref<engine::Transform> rotor;
  engine::Ref<engine::AudioSource> motorSound;
  std::vector<CheckPoint> points;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Advance();  // nextPoint becomes the checkpoint after nextPointIndex
  void FlyLeg();
  void StopMotor();
  void PlayMotor();

  CheckPoint nextPoint;
  int nextPointIndex = 0;
  float rotorSpeed = 440.0f;  // degrees per second
};

}  // namespace Brannoc
