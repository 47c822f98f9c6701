#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Korvane {
class KorvaneFPSController;
}

// The first-person player's bullet sensor: enemy bullets that reach its collider hurt the player
// (they recognise it by this component), and so does anything that enters it as a trigger. Kept
// on a layer that touches nothing, so only bullets ever reach it.
class BulletDetector : public engine::Behaviour {
  ENGINE_COMPONENT(BulletDetector, engine::Behaviour)

 public:
  static constexpr int kDamage = 5;

  engine::Ref<Korvane::KorvaneFPSController> KFPSC;

  void OnTriggerEnter(engine::Collider* other) override;
};
