#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

// The dark strip behind a banner, on when the device has a network (a banner may come) and off
// when it has none.
class CheckForInternet : public engine::Behaviour {
  ENGINE_COMPONENT(CheckForInternet, engine::Behaviour)

 public:
  engine::Ref<engine::GameObject> blackBgForBanner;

  void Start() override;
};
