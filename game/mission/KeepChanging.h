#pragma once
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Routine.h"

// Shows its pictures one at a time, a second each, round and round.
class KeepChanging : public engine::Behaviour {
  ENGINE_COMPONENT(KeepChanging, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::GameObject>> Images;
  float waittime = 1.0f;
  int i = 0;

  void Awake() override;

 private:
  engine::Routine ChangeGuns();
  void AllOff();
};
