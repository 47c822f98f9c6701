#pragma once
#include "engine/object/Behaviour.h"

// The zombie dog. For now only its presence, which the auto-fire aid looks for; patrol, hunting,
// bites and death come with the dog work.
class ZombieDogAIController : public engine::Behaviour {
  ENGINE_COMPONENT(ZombieDogAIController, engine::Behaviour)
};
