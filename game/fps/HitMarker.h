#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"

namespace Korvane {

// The marker on the crosshair that flashes, with a tick, when a shot reaches an enemy. It sits
// on an object with a fade group (its picture) and a sound source; the last one created serves.
class HitMarker : public engine::Behaviour {
  ENGINE_COMPONENT(HitMarker, engine::Behaviour)

 public:
  static engine::Ref<HitMarker> Instance;

  std::shared_ptr<engine::AudioClip> hitSound;
  float showTime = 0.25f;  // seconds from full to gone

  void Awake() override;
  void Update() override;
  // Shows the marker at full strength and plays the tick; a flash still fading starts over.
  void Show();
  bool IsShowing() const { return remaining_ > 0.0f; }

 private:
  void SetAlpha(float alpha);
  float remaining_ = 0.0f;
};

}  // namespace Korvane
