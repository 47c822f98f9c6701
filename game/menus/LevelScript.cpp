/*
 * Runs a level's opening: Awake fires the start events, then cutscenes play one at a time, each
 * end starting the next. The index currentCutScene ties PlayCutScene and CutSceneEnd together, and
 * EndSequence closes the run once.
 */
#include "game/menus/LevelScript.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/mission/CutSceneScript.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/UIControllerScript.h"

ENGINE_REGISTER(LevelScript) {
  t.Field("GCS", &LevelScript::GCS)
      .Field("CutScenesParent", &LevelScript::CutScenesParent)
      .Field("currentCutScene", &LevelScript::currentCutScene)
      .Field("OnLevelStartEvents", &LevelScript::OnLevelStartEvents)
      .Field("CutSceneEndEvents", &LevelScript::CutSceneEndEvents)
      .Method("PlayCutScene", &LevelScript::PlayCutScene)
      .Method("CutSceneEnd", &LevelScript::CutSceneEnd)
      .Method("SetPlayerPosition", &LevelScript::SetPlayerPosition);
}

namespace {
int CutSceneCount(const engine::Ref<engine::Transform>& parent) {
  return parent ? static_cast<int>(parent->children().size()) : 0;
}
}  // namespace

void LevelScript::Awake() {
  OnLevelStartEvents.Invoke();
  PlayCutScene();
}

void LevelScript::PlayCutScene() {
  const int count = CutSceneCount(CutScenesParent);
  if (currentCutScene < 0) currentCutScene = 0;
  // With no cutscenes the sequence ends at once: CutSceneEnd finds 0 < 0 false and goes to
  // EndSequence, so the two methods do not call each other endlessly.
  if (count == 0) {
    CutSceneEnd();
    return;
  }
  if (currentCutScene >= count) return;  // all played: the last one's end closes the sequence
  if (GCS) GCS->OnCutSceneStart();
  engine::GameObject* cut = CutScenesParent->children()[static_cast<size_t>(currentCutScene)]->gameObject();
  cut->SetActive(true);
  auto* script = cut->GetComponent<CutSceneScript>();
  if (GCS && GCS->UIC && GCS->UIC->CutSceneText && script) GCS->UIC->CutSceneText->text = script->Description;
  // The index names the next cutscene to play. With two children it is 1 after the first starts,
  // so the first end plays child 1; it is then 2, and the second end closes the sequence.
  currentCutScene += 1;
}

void LevelScript::CutSceneEnd() {
  engine::Log::Info("CutSceneEnd");
  if (currentCutScene < CutSceneCount(CutScenesParent)) {
    PlayCutScene();
    return;
  }
  EndSequence();
}

void LevelScript::EndSequence() {
  if (sequenceEnded_) return;
  // Set before the callbacks, so a handler that calls CutSceneEnd again cannot report the end
  // twice.
  sequenceEnded_ = true;
  if (GCS) GCS->OnCutScenesFinish();
  CutSceneEndEvents.Invoke();
}

void LevelScript::SetPlayerPosition(engine::Transform* t) {
  if (GCS && GCS->Player && t) GCS->Player->SetPosition(t->position());
}
