#pragma once
#include <string>

#include "engine/anim/Animation.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

// The first-person hand model of one throwable kind: holsters the weapon in hand, plays the
// throw and draws the same weapon again. The throwables handler switches it on for a throw; it
// switches itself off when the throw ends.
class WeaponThrowable : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponThrowable, engine::Behaviour)

 public:
  std::string ItemName;
  engine::Ref<engine::GameObject> WeaponObject;
  engine::Ref<engine::GameObject> ItemRenderer;  // the item shown in the hand until it is let go
  engine::Ref<engine::Animation> _Animation;
  std::string throwAnimation = "Generic-Throw";
  float AnimationSpeed = 1.0f;
  // Seconds from the start of the throw until the world item leaves the camera.
  float AnimationNormalizedTime = 0.5f;
  bool isThrowing = false;

  void Start() override;
  void OnDisable() override;

  void Throw();

 private:
  engine::Routine ThrowRoutine();
  void EndThrow();
  static bool HolsterRunning();
};

}  // namespace Korvane
