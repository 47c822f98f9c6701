#pragma once
#include "engine/object/Behaviour.h"
#include "game/core/CustomEvents.h"

// Relays its object being switched on or off to designer event lists.
class OnEnableDisableEvents : public engine::Behaviour {
  ENGINE_COMPONENT(OnEnableDisableEvents, engine::Behaviour)

 public:
  CustomEvents OnEnableEvents;
  CustomEvents OnDisableEvents;

  void OnEnable() override { OnEnableEvents.Invoke(); }
  void OnDisable() override { OnDisableEvents.Invoke(); }
};
