#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

class GameController_Script;

// The level HUD's widgets, written by the level controller and the level script.
class UIControllerScript : public engine::Behaviour {
  ENGINE_COMPONENT(UIControllerScript, engine::Behaviour)

 public:
  engine::Ref<GameController_Script> GCS;
  engine::Ref<engine::Text> CutSceneText;
  engine::Ref<engine::GameObject> HeadShot;
  engine::Ref<engine::GameObject> FireButton;
  engine::Ref<engine::GameObject> ThrowGrenadeBtn;
  engine::Ref<engine::Text> LevelNumber;
  engine::Ref<engine::Text> ZombieCount;
  engine::Ref<engine::Text> TotalKills;
  engine::Ref<engine::Text> TotalHeadShots;
  engine::Ref<engine::GameObject> LoadingPanel;

  // Off and on again, so the marker's appearance effect restarts.
  void ShowHeadShot();
  void SetFireButtons(bool on);
};
