#pragma once
#include "engine/object/Behaviour.h"

namespace Korvane {

// Procedural weapon motion (sway, bob, recoil). For now only a component the player's death can
// switch off; the motion itself comes with the view work.
class WeaponProceduralKorvane : public engine::Behaviour {
  ENGINE_COMPONENT(WeaponProceduralKorvane, engine::Behaviour)
};

}  // namespace Korvane
