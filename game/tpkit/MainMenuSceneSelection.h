#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace Korvane {

// A scene the level selection offers.
struct MainMenuSceneObject {
  std::string SceneNameToDisplay;
  std::string SceneNameInBuildSettings;
  std::shared_ptr<engine::Sprite> SceneImage;
  engine::Ref<engine::GameObject> mySceneObject;  // its thumbnail, once made
  static void Reflect(engine::RecordBuilder<MainMenuSceneObject>& b);
};

// The kit's level selection: one thumbnail per scene, MaxAllowedSceneObjects to a page.
// Paging forward past the last page, or back before the first, keeps the page shown.
class MainMenuSceneSelection : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuSceneSelection, engine::Behaviour)

 public:
  int MaxAllowedSceneObjects = 3;
  engine::Ref<engine::Transform> SceneObjectsContainer;
  engine::Ref<engine::GameObject> SceneObjectTemplate;
  engine::Ref<engine::Button> NextButton, PreviousButton;
  std::string ButtonClickSFX = "Button Click";
  std::string ButtonHoverSFX = "Button Hover";
  std::vector<Korvane::MainMenuSceneObject> MainMenuSceneObject;
  engine::Ref<engine::GameObject> FirstSceneObject;
  engine::Ref<engine::EventSystem> eventSystem;
  std::vector<engine::Ref<engine::GameObject>> AllSceneObjects;
  int lastItemEnabledIndex = 0;  // one past the last thumbnail shown

  void Start() override;

  void SpawnSceneObjects();
  void EnableSceneObjects_Forward();
  void EnableSceneObjects_Backward();
  void OnNextButtonClick();
  void OnPreviousButtonClick();
  void OnMainMenuClick();
  void OnButtonHover();

 private:
  void ShowPage(int first);
};

}  // namespace Korvane
