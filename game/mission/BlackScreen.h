#pragma once
#include "engine/object/Behaviour.h"

namespace Korvane {

// The black cover shown as a level starts; it hides itself 2 s after each switch-on.
class BlackScreen : public engine::Behaviour {
  ENGINE_COMPONENT(BlackScreen, engine::Behaviour)

 public:
  void OnEnable() override;
  void DisableBlackScreen();
};

}  // namespace Korvane
