/*
 * Passes a tap on a level button to the menu controller with the button's own number; the
 * controller stores the choice and moves the selection mark.
 */
#include "game/menus/LevelBtnScript.h"

#include "engine/reflect/Reflect.h"
#include "game/menus/MainMenuControllerSc.h"

ENGINE_REGISTER(LevelBtnScript) {
  t.Field("MMCS", &LevelBtnScript::MMCS)
      .Field("LevelNumber", &LevelBtnScript::LevelNumber)
      .Field("LowerPortionImage", &LevelBtnScript::LowerPortionImage)
      .Field("LevelNumberText", &LevelBtnScript::LevelNumberText)
      .Field("Selected", &LevelBtnScript::Selected)
      .Method("OnClick", &LevelBtnScript::OnClick);
}

void LevelBtnScript::OnClick() {
  // Without a controller assigned the tap does nothing.
  if (MMCS) MMCS->OnClickSelectLevel(LevelNumber);
}
