#pragma once
#include "engine/object/Behaviour.h"

// Marks a soldier's head collider: a player's firearm hit on it is a head shot.
class AISoldierHead : public engine::Behaviour {
  ENGINE_COMPONENT(AISoldierHead, engine::Behaviour)
};
