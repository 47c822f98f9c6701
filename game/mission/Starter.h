#pragma once
#include <string>

#include "engine/object/Behaviour.h"

// The start-up scene's loader: loads sceneName through the loading screen a second after start.
class Starter : public engine::Behaviour {
  ENGINE_COMPONENT(Starter, engine::Behaviour)

 public:
  std::string sceneName = "SampleScene";

  void Awake() override;
  void LoadScene();
  void ShowLeftAndRightBannerAds();
};
