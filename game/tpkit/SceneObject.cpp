/*
 * Fills one level thumbnail and answers its pointer events. Initialize stores the scene name and
 * adds the click listener; a click then clears the last-saved marker, hands the scene to the
 * fader, plays the click sound and dismisses the menu's audio manager. The sounds belong to the
 * scene selection object, which is looked up at each use.
 */
#include "game/tpkit/SceneObject.h"

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuFader.h"
#include "game/tpkit/MainMenuSceneSelection.h"

ENGINE_REGISTER_NS(Korvane, SceneObject) {
  using S = Korvane::SceneObject;
  t.Field("SceneImage", &S::SceneImage)
      .Field("SceneNameText", &S::SceneNameText)
      .Field("SceneCountText", &S::SceneCountText)
      .Field("SceneToLoad", &S::SceneToLoad)
      .Method("OnSceneObjectClick", &S::OnSceneObjectClick)
      .Method("OnSceneObjectHover", &S::OnSceneObjectHover);
}

namespace Korvane {

void SceneObject::Initialize(const std::shared_ptr<engine::Sprite>& image, const std::string& name,
                             const std::string& scene, int index) {
  SceneToLoad = scene;
  if (SceneImage) SceneImage->sprite = image;
  if (SceneNameText) SceneNameText->text = name;
  // The index counts from 0 and the label from 1, so index 0 shows "1".
  if (SceneCountText) SceneCountText->text = std::to_string(index + 1);
  // Each call adds a listener, so Initialize is to be called once per thumbnail; a second call
  // would make one click act twice.
  if (engine::Button* button = GetComponent<engine::Button>()) {
    const engine::Ref<SceneObject> self(this);
    button->onClick.AddListener([self] {
      if (self) self->OnSceneObjectClick();
    });
  }
}

// Searched for anew on each click or hover and null when the scene has none, which the callers
// test before reading a sound from it.
MainMenuSceneSelection* SceneObject::Selection() const { return engine::FindObjectOfType<MainMenuSceneSelection>(); }

void SceneObject::OnSceneObjectClick() {
  engine::PlayerPrefs::DeleteKey("LastSavedKey");  // a fresh start, not a saved slot
  // The fader receives the name stored by Initialize, so that call must come before any click.
  if (MainMenuFader* fader = MainMenuFader::Instance.Get()) fader->StartFadeToScene(1.0f, SceneToLoad);
  if (MainMenuSceneSelection* selection = Selection()) MainMenuAudioManager::PlayIfPresent(selection->ButtonClickSFX);
  // Comes last: the click sound is requested while the manager still exists.
  if (MainMenuAudioManager* manager = engine::FindObjectOfType<MainMenuAudioManager>()) manager->DestroyAudioManager();
}

void SceneObject::OnSceneObjectHover() {
  if (MainMenuSceneSelection* selection = Selection()) MainMenuAudioManager::PlayIfPresent(selection->ButtonHoverSFX);
}

}  // namespace Korvane
