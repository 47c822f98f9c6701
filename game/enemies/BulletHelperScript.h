#pragma once
#include "engine/object/Behaviour.h"

// A physical bullet that is gone the moment it touches anything.
class BulletHelperScript : public engine::Behaviour {
  ENGINE_COMPONENT(BulletHelperScript, engine::Behaviour)

 public:
  void OnCollisionEnter(const engine::Collision& collision) override;
};
