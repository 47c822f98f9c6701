#pragma once
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Routine.h"
#include "game/mission/OTween.h"

// A sliding door leaf (with an audio source for its sound): slides open against its local x
// axis, waits, slides back.
class Door : public engine::Behaviour {
  ENGINE_COMPONENT(Door, engine::Behaviour)

 public:
  float translateValue = 0.0f;
  float easeTime = 0.0f;
  EaseType ease = EaseType::Linear;
  float waitTime = 0.0f;
  engine::Vector3 StartlocalPos;
  engine::Vector3 endlocalPos;

  void Awake() override;
  void OpenDoor();
  void UpdateOpenDoor(float v);
  void EndOpen();
  void UpdateCloseDoor(float v);

 private:
  engine::Routine WaitToClose();
  void PlaySound();
};
