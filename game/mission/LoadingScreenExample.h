#pragma once
#include <string>

#include "engine/object/Behaviour.h"

// A demo of the loading screen: Space loads SceneName, once.
class LoadingScreenExample : public engine::Behaviour {
  ENGINE_COMPONENT(LoadingScreenExample, engine::Behaviour)

 public:
  std::string SceneName = "LoadExample";
  bool loaded = false;

  void Update() override;
};
