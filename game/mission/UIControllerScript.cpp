/*
 * Holds references to the HUD's widgets and offers two small operations on them, both of which do
 * nothing when their widget is unassigned. The other widgets are plain references with no logic
 * here.
 */
#include "game/mission/UIControllerScript.h"

#include "engine/reflect/Reflect.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(UIControllerScript) {
  t.Field("GCS", &UIControllerScript::GCS)
      .Field("CutSceneText", &UIControllerScript::CutSceneText)
      .Field("HeadShot", &UIControllerScript::HeadShot)
      .Field("FireButton", &UIControllerScript::FireButton)
      .Field("ThrowGrenadeBtn", &UIControllerScript::ThrowGrenadeBtn)
      .Field("LevelNumber", &UIControllerScript::LevelNumber)
      .Field("ZombieCount", &UIControllerScript::ZombieCount)
      .Field("TotalKills", &UIControllerScript::TotalKills)
      .Field("TotalHeadShots", &UIControllerScript::TotalHeadShots)
      .Field("LoadingPanel", &UIControllerScript::LoadingPanel)
      .Method("ShowHeadShot", &UIControllerScript::ShowHeadShot)
      .Method("SetFireButtons", &UIControllerScript::SetFireButtons);
}

void UIControllerScript::ShowHeadShot() {
  if (!HeadShot) return;
  // Switching off first matters when the marker is still showing from an earlier head shot:
  // activating an active object would change nothing.
  HeadShot->SetActive(false);
  HeadShot->SetActive(true);
}

// Affects FireButton alone; ThrowGrenadeBtn keeps its state.
void UIControllerScript::SetFireButtons(bool on) {
  if (FireButton) FireButton->SetActive(on);
}
