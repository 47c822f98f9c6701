#pragma once
#include "engine/object/Behaviour.h"

// For UI buttons: loads a scene of the build by index, without the loading screen.
class ChangeSceneScript : public engine::Behaviour {
  ENGINE_COMPONENT(ChangeSceneScript, engine::Behaviour)

 public:
  void ChangeScene(int index);
};
