#pragma once
#include <optional>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"

namespace Quillet {

// Survives scene loads and turns the application's life into hub events: SceneLoaded after each
// scene load, ApplicationPaused on focus loss or a system pause, ApplicationResumed when it comes
// back. With isNeedToChangeTimeScale it stops time while away and, on return, gives back the time
// scale that was in force before, so a game the player had paused stays paused.
class ApplicationManager : public engine::Behaviour {
  ENGINE_COMPONENT(ApplicationManager, engine::Behaviour)

 public:
  bool isNeedToChangeTimeScale = false;

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationPause(bool paused) override;

 private:
  void Away();
  void Back();
  void WatchScene(bool raise);

  std::optional<float> timeScaleBeforeAway_;
  // An inactive marker object planted in the active scene; it goes with the scene, which is how
  // a load is seen.
  engine::Ref<engine::GameObject> sceneMarker_;
};

// Creates the "ApplicationManager" object at start-up.
struct ApplicationManagerLoader {
  static void Load();
};

}  // namespace Quillet
