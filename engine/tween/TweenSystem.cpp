/*
 * Keeps the list of top-level tweens and moves them forward once per tween step. OnTweens scales
 * the frame's time, advances the playing tweens, and only then sweeps out killed ones and those a
 * sequence has taken over. A completed tween without autoKill is still active, so it stays listed.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/runtime/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenSystem& TweenSystem::Get() { return Runtime::Get().System<TweenSystem>(); }
TweenSystem* TweenSystem::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<TweenSystem>() : nullptr;
}

void TweenSystem::Add(std::shared_ptr<TweenCore> tween) { tweens_.push_back(std::move(tween)); }

void TweenSystem::OnTweens() {
  const TimeState& t = Runtime::Get().time();
  const float scaled = t.deltaTime * timeScale, unscaled = t.unscaledDeltaTime * timeScale;
  // Taking the count once is what keeps tweens added by callbacks out of this step.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // A copy: callbacks may add tweens (the vector moves) or drop every other handle.
    std::shared_ptr<TweenCore> tw = tweens_[i];
    if (tw->active && !tw->nested && tw->playing) tw->Advance(tw->ignoreTimeScale ? unscaled : scaled);
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<TweenCore>& tw) { return !tw->active || tw->nested; }),
                tweens_.end());
}

}  // namespace engine
