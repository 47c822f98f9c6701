#include "game/mission/CutSceneScript.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/menus/LevelScript.h"

void CutSceneHelperScript::Reflect(engine::RecordBuilder<CutSceneHelperScript>& b) {
  b.Field("EventName", &CutSceneHelperScript::EventName)
      .Field("waitTime", &CutSceneHelperScript::waitTime)
      .Field("DoThis", &CutSceneHelperScript::DoThis);
}

ENGINE_REGISTER(CutSceneScript) {
  t.Field("LS", &CutSceneScript::LS)
      .Field("Description", &CutSceneScript::Description)
      .Field("CutSceneDuration", &CutSceneScript::CutSceneDuration)
      .Field("ExtraEvents", &CutSceneScript::ExtraEvents)
      .Field("OnCutSceneStartEvents", &CutSceneScript::OnCutSceneStartEvents)
      .Field("OnCutSceneEndEvents", &CutSceneScript::OnCutSceneEndEvents)
      .Method("FinishCutScene", &CutSceneScript::FinishCutScene);
}

void CutSceneScript::OnEnable() {
  LS = gameObject()->GetComponentInParent<LevelScript>(true);
  OnCutSceneStartEvents.Invoke();
  Invoke(&CutSceneScript::FinishCutScene, CutSceneDuration);
}

// Only on the first run; switching the cutscene off ends the ones still waiting.
void CutSceneScript::Start() {
  for (size_t i = 0; i < ExtraEvents.size(); ++i) StartCoroutine(RunExtraEvent(i));
}

engine::Routine CutSceneScript::RunExtraEvent(size_t index) {
  co_await engine::WaitForSeconds(ExtraEvents[index].waitTime);
  ExtraEvents[index].DoThis.Invoke();
  engine::Log::Info("Scream here");
}

void CutSceneScript::FinishCutScene() {
  // The level script switches the next cutscene on first, so its start events come before our end events.
  if (LS) LS->CutSceneEnd();
  gameObject()->SetActive(false);
}

void CutSceneScript::OnDisable() { OnCutSceneEndEvents.Invoke(); }
