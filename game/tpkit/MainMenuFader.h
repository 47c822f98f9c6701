#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Korvane {

// The black screen the kit's menus fade through. One lives for the whole run (later copies
// destroy themselves); while it fades, the UI event system is off so no click lands mid-change.
class MainMenuFader : public engine::Behaviour {
  ENGINE_COMPONENT(MainMenuFader, engine::Behaviour)

 public:
  static engine::Ref<MainMenuFader> Instance;

  engine::Ref<engine::CanvasGroup> BlackFader;  // on the full-screen black image
  engine::Ref<engine::EventSystem> eventSystem;

  void Awake() override;
  void OnDestroy() override;

  // Each step lerps the alpha from where it is toward target by t / duration.
  engine::Routine Fade(float target, float duration);
  // Blacks the screen over duration, then loads the scene. When the new scene starts no fade of
  // its own (a level), the fader clears the screen itself. A scene the build does not list is
  // not loaded: the screen clears again, with a log line.
  engine::Routine FadeToScene(float duration, std::string scene);

  // Starts the routines on the fader (callers often go away with the scene).
  void StartFade(float target, float duration);
  void StartFadeToScene(float duration, const std::string& scene);

  // The fader, made from the resource "Fader" when there is none.
  static MainMenuFader* Ensure();

 private:
  void SetEventSystemEnabled(bool on);
  void SetAlpha(float a);
  float Alpha() const;
  void ShowBlack(bool on);
  // Counts the Fade routines running, also when one is stopped halfway. The count outlives the
  // fader: a routine's frame can go after the fader it ran on.
  struct FadeCount {
    explicit FadeCount(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~FadeCount() { --*count; }
    FadeCount(const FadeCount&) = delete;
    FadeCount& operator=(const FadeCount&) = delete;
    std::shared_ptr<int> count;
  };
  bool duplicate_ = false;
  std::shared_ptr<int> fadesRunning_ = std::make_shared<int>(0);
};

}  // namespace Korvane
