#pragma once
#include <string>

#include "engine/object/Behaviour.h"

// The game's analytics facade. Its events go nowhere: no analytics service is contacted.
class IFAnalytics : public engine::Behaviour {
  ENGINE_COMPONENT(IFAnalytics, engine::Behaviour)

 public:
  static engine::Ref<IFAnalytics> Instance;  // the one made last; it does not survive scene loads

  void Awake() override;
  void LevelStartEvent(std::string levelNumber);
  void LevelCompleteEvent(std::string levelNumber);
  void CPClickedNative(std::string packageName);
  void CPClickedRectangle(std::string packageName);
};
