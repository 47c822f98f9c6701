/*
 * Detects scene loads by polling and turns focus and pause callbacks into hub events. The loader
 * creates the object, Awake plants the first marker silently, and Update replants a lost one and
 * raises SceneLoaded.
 */
#include "game/core/ApplicationManager.h"

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Events.h"
#include "game/core/IAutoLoadable.h"

ENGINE_REGISTER_NS(Quillet, ApplicationManager) {
  t.Field("isNeedToChangeTimeScale", &Quillet::ApplicationManager::isNeedToChangeTimeScale);
}

namespace Quillet {

using Core::Events;

namespace {
const bool applicationManagerRegistered = IAutoLoadable::Register("ApplicationManagerLoader", &ApplicationManagerLoader::Load);
constexpr const char* kMarkerName = "ApplicationManager scene marker";
}  // namespace

void ApplicationManagerLoader::Load() {
  (void)applicationManagerRegistered;
  engine::GameObject::Create("ApplicationManager")->AddComponent<ApplicationManager>();
}

void ApplicationManager::Awake() {
  // Without this the object would go with its first scene and no later load would be noticed.
  engine::DontDestroyOnLoad(gameObject());
  WatchScene(false);  // the scene it starts in is loaded already
}

void ApplicationManager::Update() { WatchScene(true); }

void ApplicationManager::WatchScene(bool raise) {
  if (sceneMarker_) return;
  engine::GameObject* marker = engine::GameObject::Create(kMarkerName, &engine::SceneManager::GetActiveScene());
  marker->SetActive(false);
  sceneMarker_ = marker;
  if (raise) Events::SceneLoaded.Call();
}

void ApplicationManager::OnApplicationFocus(bool focused) { focused ? Back() : Away(); }
void ApplicationManager::OnApplicationPause(bool paused) { paused ? Away() : Back(); }

// Focus loss and a system pause often come together: only the first stores the time scale.
void ApplicationManager::Away() {
  // If focus loss stored 0.5 and set 0, a following pause without this check would store 0, and
  // Back would leave time stopped.
  if (isNeedToChangeTimeScale && !timeScaleBeforeAway_) {
    timeScaleBeforeAway_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0.0f);
  }
  Events::ApplicationPaused.Call();
}

void ApplicationManager::Back() {
  // The stored value decides, not the flag, so clearing the flag while away still restores time.
  if (timeScaleBeforeAway_) {
    engine::Time::SetTimeScale(*timeScaleBeforeAway_);
    timeScaleBeforeAway_.reset();
  }
  Events::ApplicationResumed.Call();
}

}  // namespace Quillet
