/*
 * Runs a panel's show and hide sequences: the object's active state, the start and finish hooks,
 * and the timed wait between them. Each sequence first cancels any running wait, so a late finish
 * from an earlier request can't undo a newer one.
 */
#include "game/core/CanvasElement.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace Quillet {
// Registered from inside Quillet: the macro takes one namespace name.
ENGINE_REGISTER_NS(UI, CanvasElement) {
  using E = Quillet::UI::CanvasElement;
  t.Field("showTime", &E::showTime).Field("hideTime", &E::hideTime);
}
}  // namespace Quillet

namespace Quillet::UI {

void CanvasElement::StopWaits() {
  if (showWait) StopCoroutine(showWait);
  if (hideWait) StopCoroutine(hideWait);
  showWait = {};
  hideWait = {};
}

void CanvasElement::Show() {
  StopWaits();
  gameObject()->SetActive(true);
  OnStartShowing();
  // The object is already on here, as the wait is a routine of this component and switching off
  // would cancel it.
  showWait = DelayAction(showTime, [this] {
    showWait = {};
    OnFinishShowing();
  }, true);
}

void CanvasElement::Hide() {
  if (!gameObject()->activeSelf()) return;
  StopWaits();
  OnStartHiding();
  hideWait = DelayAction(hideTime, [this] {
    hideWait = {};
    OnFinishHiding();
    // Last, so OnFinishHiding still runs on an active object.
    gameObject()->SetActive(false);
  }, true);
}

void CanvasElement::InstantShow() {
  StopWaits();
  gameObject()->SetActive(true);
  OnStartShowing();
  OnFinishShowing();
}

void CanvasElement::InstantHide() {
  if (!gameObject()->activeSelf()) return;
  StopWaits();
  OnStartHiding();
  OnFinishHiding();
  gameObject()->SetActive(false);
}

// A panel destroyed before its manager takes itself off the hub.
void CanvasElement::OnDestroy() {
  if (listening_) {
    listening_ = false;
    Unsubscribe();
  }
  Base::OnDestroy();
}

}  // namespace Quillet::UI
