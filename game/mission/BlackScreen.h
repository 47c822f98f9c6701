#pragma once
#include "engine/object/Behaviour.h"

namespace Korvane {

// The black cover shown as a level starts. It fades out over its first kFadeSeconds, so the
// level shows as soon as it is there, and switches itself off 2 s after each switch-on.
class BlackScreen : public engine::Behaviour {
  ENGINE_COMPONENT(BlackScreen, engine::Behaviour)

 public:
  static constexpr float kFadeSeconds = 0.75f;

  void OnEnable() override;
  void Update() override;
  void DisableBlackScreen();

 private:
  void SetCoverAlpha(float alpha);
  float elapsed_ = 0.0f;
  bool fresh_ = false;
  float baseAlpha_ = -1.0f;  // the cover's own alpha, taken the first time it shows
};

}  // namespace Korvane
