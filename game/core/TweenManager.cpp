/*
 * Registers itself for start-up, sets the tween defaults, and ties all tweens to the hub's
 * application pause and resume events.
 */
#include "game/core/TweenManager.h"

#include "engine/tween/Tweens.h"
#include "game/core/Events.h"
#include "game/core/IAutoLoadable.h"

namespace Quillet {

namespace {
const bool tweenManagerRegistered = IAutoLoadable::Register("TweenManager", &TweenManager::Initialize);
bool subscribed = false;
}  // namespace

void TweenManager::Initialize() {
  (void)tweenManagerRegistered;
  engine::Tweens::SetDefaultEase(engine::Ease::Linear);
  engine::Tweens::SetDefaultAutoKill(true);
  engine::Tweens::SetCapacity(500, 100);
  // A second Initialize still reapplies the defaults above, but adding the callbacks again would
  // log duplicates and call each handler twice.
  if (subscribed) return;  // the hub outlives runtimes; subscribe once
  subscribed = true;
  Core::Events::ApplicationPaused += Core::Callback<>(&TweenManager::OnApplicationPaused);
  Core::Events::ApplicationResumed += Core::Callback<>(&TweenManager::OnApplicationResumed);
}

void TweenManager::OnApplicationPaused() { engine::Tweens::PauseAll(); }
void TweenManager::OnApplicationResumed() { engine::Tweens::PlayAll(); }

}  // namespace Quillet
