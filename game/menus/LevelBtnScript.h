#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class MainMenuControllerSc;

// One level button of the menu. Its Button's interactable state is the lock; the lock image
// covers it until the level is unlocked.
class LevelBtnScript : public engine::Behaviour {
  ENGINE_COMPONENT(LevelBtnScript, engine::Behaviour)

 public:
  engine::Ref<MainMenuControllerSc> MMCS;
  int LevelNumber = 0;  // from 0, set by SetLevelNumbers
  engine::Ref<engine::Image> LowerPortionImage;
  engine::Ref<engine::Text> LevelNumberText;
  engine::Ref<engine::GameObject> Selected;

  // Bound to the button.
  void OnClick();
};
