#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"
#include "game/core/CustomEvents.h"

class LevelScript;

// A timed extra event of a cutscene, edited inside its list.
struct CutSceneHelperScript {
  std::string EventName;  // for designers only
  float waitTime = 0.0f;
  CustomEvents DoThis;

  static void Reflect(engine::RecordBuilder<CutSceneHelperScript>& b);
};

// One cutscene step below the level script: on while it plays, then it hands over to the next.
class CutSceneScript : public engine::Behaviour {
  ENGINE_COMPONENT(CutSceneScript, engine::Behaviour)

 public:
  engine::Ref<LevelScript> LS;
  std::string Description;
  float CutSceneDuration = 0.0f;
  std::vector<CutSceneHelperScript> ExtraEvents;
  CustomEvents OnCutSceneStartEvents;
  CustomEvents OnCutSceneEndEvents;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  // Scheduled CutSceneDuration after each switch-on.
  void FinishCutScene();

 private:
  engine::Routine RunExtraEvent(size_t index);
};
