#pragma once
#include "engine/object/Behaviour.h"

namespace engine {

// Where the game is heard from (usually on the main camera). Its volume and pause apply to
// every source.
class AudioListener : public Behaviour {
  ENGINE_COMPONENT(AudioListener, Behaviour)

 public:
  ~AudioListener() override;
  static float volume();
  static void SetVolume(float v);  // 0..1
  static bool pause();
  static void SetPause(bool paused);  // paused sources keep their time

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
