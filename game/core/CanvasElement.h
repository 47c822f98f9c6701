#pragma once
#include "engine/runtime/Routine.h"
#include "game/core/Base.h"

namespace Quillet::UI {

class CanvasManager;

// Show and hide of a HUD or menu panel. States: hidden (object off), showing (show wait running),
// shown, hiding (hide wait running). The waits count unscaled time, so panels open and close while
// the game is paused; a panel's own animations start in its OnStartShowing / OnStartHiding.
class CanvasElement : public Quillet::Base {
  ENGINE_COMPONENT(CanvasElement, Quillet::Base)

 public:
  float showTime = 0.0f;  // seconds until OnFinishShowing
  float hideTime = 0.0f;  // seconds until OnFinishHiding and the switch-off
  engine::Coroutine showWait, hideWait;

  // The panel's event subscriptions; its CanvasManager calls them.
  virtual void Subscribe() {}
  virtual void Unsubscribe() {}

  void OnDestroy() override;

 protected:
  virtual void OnStartShowing() {}
  virtual void OnFinishShowing() {}
  virtual void OnStartHiding() {}
  virtual void OnFinishHiding() {}

  void Show();
  void Hide();  // nothing when already off
  void InstantShow();
  void InstantHide();  // nothing when already off

 private:
  friend class CanvasManager;
  void StopWaits();
  bool listening_ = false;  // subscribed by its manager and not yet unsubscribed
};

}  // namespace Quillet::UI
