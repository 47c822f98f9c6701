#pragma once
#include "engine/object/Behaviour.h"

// Marks the player's collider; enemy sight recognises the player by it.
class IsPlayer : public engine::Behaviour {
  ENGINE_COMPONENT(IsPlayer, engine::Behaviour)
};
