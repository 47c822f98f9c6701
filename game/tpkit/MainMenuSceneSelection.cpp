/*
 * Builds a paged grid of scene thumbnails and moves through it. At start it brings up the fader
 * and audio, makes a hidden thumbnail for each scene record, then turns on the first page. Both
 * paging directions work out a first index from lastItemEnabledIndex and hand it to ShowPage,
 * which switches the thumbnails and moves that index on. Spawning must therefore come before the
 * first paging call.
 */
#include "game/tpkit/MainMenuSceneSelection.h"

#include <algorithm>

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "game/tpkit/MainMenuAudioManager.h"
#include "game/tpkit/MainMenuFader.h"
#include "game/tpkit/SceneObject.h"

ENGINE_REGISTER_NS(Korvane, MainMenuSceneSelection) {
  using S = Korvane::MainMenuSceneSelection;
  t.Field("MaxAllowedSceneObjects", &S::MaxAllowedSceneObjects)
      .Field("SceneObjectsContainer", &S::SceneObjectsContainer)
      .Field("SceneObjectTemplate", &S::SceneObjectTemplate)
      .Field("NextButton", &S::NextButton)
      .Field("PreviousButton", &S::PreviousButton)
      .Field("ButtonClickSFX", &S::ButtonClickSFX)
      .Field("ButtonHoverSFX", &S::ButtonHoverSFX)
      .Field("MainMenuSceneObject", &S::MainMenuSceneObject)
      .Field("FirstSceneObject", &S::FirstSceneObject)
      .Field("eventSystem", &S::eventSystem)
      .Field("AllSceneObjects", &S::AllSceneObjects)
      .Field("lastItemEnabledIndex", &S::lastItemEnabledIndex)
      .Method("SpawnSceneObjects", &S::SpawnSceneObjects)
      .Method("EnableSceneObjects_Forward", &S::EnableSceneObjects_Forward)
      .Method("EnableSceneObjects_Backward", &S::EnableSceneObjects_Backward)
      .Method("OnNextButtonClick", &S::OnNextButtonClick)
      .Method("OnPreviousButtonClick", &S::OnPreviousButtonClick)
      .Method("OnMainMenuClick", &S::OnMainMenuClick)
      .Method("OnButtonHover", &S::OnButtonHover);
}

namespace Korvane {

void MainMenuSceneObject::Reflect(engine::RecordBuilder<MainMenuSceneObject>& b) {
  using M = MainMenuSceneObject;
  b.Field("SceneNameToDisplay", &M::SceneNameToDisplay)
      .Field("SceneNameInBuildSettings", &M::SceneNameInBuildSettings)
      .Field("SceneImage", &M::SceneImage)
      .Field("mySceneObject", &M::mySceneObject);
}

void MainMenuSceneSelection::Start() {
  if (MainMenuFader* fader = MainMenuFader::Ensure()) fader->StartFade(0.0f, 1.0f);
  MainMenuAudioManager::Ensure();
  eventSystem = engine::FindObjectOfType<engine::EventSystem>();
  SpawnSceneObjects();
  EnableSceneObjects_Forward();
  if (NextButton) {
    const engine::Ref<MainMenuSceneSelection> self(this);
    // The listener holds a Ref and tests it on each click, since the button may outlive this
    // object.
    NextButton->onClick.AddListener([self] {
      if (self) self->OnNextButtonClick();
    });
  }
}

void MainMenuSceneSelection::SpawnSceneObjects() {
  if (!SceneObjectTemplate) return;
  for (size_t i = 0; i < MainMenuSceneObject.size(); ++i) {
    // The type needs its namespace here because the member vector of the same name hides it inside
    // the class.
    Korvane::MainMenuSceneObject& record = MainMenuSceneObject[i];
    engine::GameObject* thumb = engine::Instantiate(SceneObjectTemplate.Get(), SceneObjectsContainer.Get());
    thumb->transform()->SetLocalPosition(engine::Vector3::zero());
    thumb->transform()->SetLocalRotation(engine::Quaternion::identity());
    thumb->transform()->SetLocalScale(engine::Vector3::one());
    if (SceneObject* scene = thumb->GetComponent<SceneObject>())
      scene->Initialize(record.SceneImage, record.SceneNameToDisplay, record.SceneNameInBuildSettings,
                        static_cast<int>(i));
    record.mySceneObject = thumb;
    // Thumbnails start hidden; ShowPage decides which of them appear.
    thumb->SetActive(false);
    AllSceneObjects.emplace_back(thumb);
    if (i == 0) FirstSceneObject = thumb;
  }
  // With no template or no records there is nothing to select, and the code below would use a null
  // reference.
  if (!FirstSceneObject) return;
  if (eventSystem) {
    eventSystem->firstSelectedGameObject = FirstSceneObject;
    eventSystem->SetSelectedGameObject(FirstSceneObject.Get());
  }
  if (engine::Button* button = FirstSceneObject->GetComponent<engine::Button>()) button->Select();
}

void MainMenuSceneSelection::ShowPage(int first) {
  const int count = static_cast<int>(AllSceneObjects.size());
  // At least one thumbnail goes on a page, even if the field is 0 or negative. With 7 thumbnails
  // and 3 to a page, first 6 gives end min(7, 9) = 7, a last page of one.
  const int end = std::min(count, first + std::max(1, MaxAllowedSceneObjects));
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* thumb = AllSceneObjects[static_cast<size_t>(i)].Get()) thumb->SetActive(i >= first && i < end);
  lastItemEnabledIndex = end;
}

void MainMenuSceneSelection::EnableSceneObjects_Forward() {
  // On the last page the index equals the thumbnail count, so nothing changes. An empty list stops
  // here too, as 0 >= 0.
  if (lastItemEnabledIndex >= static_cast<int>(AllSceneObjects.size())) return;
  ShowPage(lastItemEnabledIndex);
}

void MainMenuSceneSelection::EnableSceneObjects_Backward() {
  const int perPage = std::max(1, MaxAllowedSceneObjects);
  // Rounds down to the start of the page shown. The minus one keeps a full page from counting as
  // the next: with 3 to a page and index 6, 5 / 3 * 3 = 3, so page 3 to 5 is showing and the step
  // back goes to 0. Index 7, a short last page, gives 6 and goes back to 3.
  const int shownFirst = lastItemEnabledIndex > 0 ? (lastItemEnabledIndex - 1) / perPage * perPage : 0;
  if (shownFirst == 0) return;
  ShowPage(shownFirst - perPage);
}

void MainMenuSceneSelection::OnNextButtonClick() {
  EnableSceneObjects_Forward();
  MainMenuAudioManager::PlayIfPresent(ButtonClickSFX);
}

void MainMenuSceneSelection::OnPreviousButtonClick() {
  EnableSceneObjects_Backward();
  MainMenuAudioManager::PlayIfPresent(ButtonClickSFX);
}

void MainMenuSceneSelection::OnMainMenuClick() {
  if (MainMenuFader* fader = MainMenuFader::Instance.Get()) fader->StartFadeToScene(1.0f, "Main Menu");
  MainMenuAudioManager::PlayIfPresent(ButtonClickSFX);
}

void MainMenuSceneSelection::OnButtonHover() { MainMenuAudioManager::PlayIfPresent(ButtonHoverSFX); }

}  // namespace Korvane
