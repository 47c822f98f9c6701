#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"

// One environment of a level scene; the children of LevelsParent are its level groups in level order.
class GameEnviromentScript : public engine::Behaviour {
  ENGINE_COMPONENT(GameEnviromentScript, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> LevelsParent;
};
