#pragma once
#include <memory>
#include <vector>

#include "engine/runtime/RuntimeSystem.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenCore;

// The running tweens of one runtime, advanced at the tween step of each frame (after the
// animators, before LateUpdate). Tweens made during the step wait for the next one.
class TweenSystem : public RuntimeSystem {
 public:
  static TweenSystem& Get();
  static TweenSystem* Find();

  void Add(std::shared_ptr<TweenCore> tween);
  const std::vector<std::shared_ptr<TweenCore>>& tweens() const { return tweens_; }

  Ease defaultEase = Ease::OutQuad;
  bool defaultAutoKill = true;
  float timeScale = 1.0f;  // on top of the game's time scale (and of unscaled time)

  void OnTweens() override;

 private:
  std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace engine
