#pragma once
#include "engine/object/Behaviour.h"

// The main menu's controller. Only the level choice lives here for now: the two statics outlive
// scene loads, so the level scene reads what the menu (or the runner's --env/--level) chose.
class MainMenuControllerSc : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuControllerSc, engine::Behaviour)

 public:
  static int GameEnviroment;
  static int SelectedLevel;
};
