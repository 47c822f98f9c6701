/*
 * Links a slot button to the saved data stored under keys that begin with SlotKey. Start wires the
 * button and shows the progress text; a click reads the stored scene name, checks it with
 * KitLevelIndex and only then stops the menu music, resets time and loads the scene. A refused
 * slot thus leaves the running scene untouched.
 */
#include "game/tpkit/LoadSlotsHelper.h"

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "game/tpkit/PlayerSaver.h"

ENGINE_REGISTER_NS(Korvane, LoadSlotsHelper) {
  using L = Korvane::LoadSlotsHelper;
  t.Field("SlotKey", &L::SlotKey)
      .Field("ProgressText", &L::ProgressText)
      .Field("_SlotButton", &L::_SlotButton)
      .Method("RefreshUI", &L::RefreshUI)
      .Method("OnClick_LoadSlot", &L::OnClick_LoadSlot);
}

namespace Korvane {

namespace {

// The kit menu's music outlives scene loads; a level opened from a slot ends it. Found by its
// type's name, so this slot works whether or not a menu that brings one is in the build.
void EndKitMenuMusic() {
  // Type and method are looked up as text, so renaming either in MainMenuAudioManager needs the
  // same change here.
  const engine::TypeInfo* type = engine::TypeRegistry::Find("MainMenuAudioManager");
  if (!type) return;
  for (engine::Scene* scene : engine::ObjectOps::SearchScenes())
    for (engine::GameObject* go : scene->AllObjects(false))
      if (go->activeInHierarchy() && go->GetComponent(*type)) {
        go->SendMessage("DestroyAudioManager");
        // One message is enough, since the manager keeps itself to a single instance.
        return;
      }
}

// Looks for a SaveUIController among the components of the scene's objects. Entries of an
// unexpected shape are skipped, and a document that failed to parse is not an object, so it gives
// false.
bool SceneHasSaveUI(const nlohmann::json& doc) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return false;
  for (const auto& object : doc["objects"]) {
    if (!object.is_object() || !object.contains("components") || !object["components"].is_array()) continue;
    for (const auto& component : object["components"])
      if (component.is_object() && component.value("type", "") == "SaveUIController") return true;
  }
  return false;
}

}  // namespace

void LoadSlotsHelper::Start() {
  _SlotButton = GetComponent<engine::Button>();
  if (_SlotButton) {
    const engine::Ref<LoadSlotsHelper> self(this);
    _SlotButton->onClick.AddListener([self] {
      if (self) self->OnClick_LoadSlot();
    });
  }
  RefreshUI();
}

void LoadSlotsHelper::RefreshUI() {
  // A SlotKey of "Slot1" reads "Slot1_ProgressMsg". Without that key the label keeps the text it
  // already has.
  const std::string key = SlotKey + "_ProgressMsg";
  if (ProgressText && engine::PlayerPrefs::HasKey(key)) ProgressText->text = engine::PlayerPrefs::GetString(key);
}

void LoadSlotsHelper::OnClick_LoadSlot() {
  const std::string sceneKey = SlotKey + "_LoadedScene";
  if (SlotKey.empty() || !engine::PlayerPrefs::HasKey(sceneKey)) return;  // never saved
  const std::string scene = engine::PlayerPrefs::GetString(sceneKey);
  std::string reason;
  const int index = KitLevelIndex(scene, reason);
  if (index < 0) {
    engine::Log::Warning("LoadSlotsHelper: slot " + SlotKey + " names unknown scene '" + scene + "'");
    engine::Log::Info("LoadSlotsHelper: '" + scene + "': " + reason);
    return;
  }
  EndKitMenuMusic();
  // A click in a pause panel may come while time is stopped, and the loaded level must run at
  // normal speed.
  engine::Time::SetTimeScale(1.0f);
  // Written before the load, so that the new scene finds the chosen slot in the preferences.
  engine::PlayerPrefs::SetString(PlayerSaver::kLastSavedKey, SlotKey);
  engine::SceneManager::LoadScene(index);
}

int LoadSlotsHelper::KitLevelIndex(const std::string& name, std::string& reason) {
  // By name only: a stored text must never become a file path.
  const int index = engine::BuildList::IndexOfName(name);
  // The slash test refuses a path even if the build list would resolve it. The index is also
  // checked before it is cast and used on the list below.
  if (index < 0 || name.find('/') != std::string::npos) {
    reason = "not in the build list";
    return -1;
  }
  const std::string path = engine::BuildList::Paths()[static_cast<size_t>(index)];
  std::string text, error;
  if (!engine::ContentPaths::ReadText(path, text, error)) {
    reason = error;
    return -1;
  }
  // With exceptions turned off, malformed JSON gives a discarded value, which SceneHasSaveUI
  // rejects.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (!SceneHasSaveUI(doc)) {
    reason = "not a kit level";
    return -1;
  }
  return index;
}

}  // namespace Korvane
