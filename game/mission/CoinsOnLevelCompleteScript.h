#pragma once
#include "engine/object/Behaviour.h"
#include "engine/ui/Text.h"

class GameController_Script;

// On the level-complete panel: pays 50 coins per registered enemy the first time it shows.
class CoinsOnLevelCompleteScript : public engine::Behaviour {
  ENGINE_COMPONENT(CoinsOnLevelCompleteScript, engine::Behaviour)

 public:
  static constexpr int kCoinsPerEnemy = 50;

  engine::Ref<GameController_Script> GCS;
  engine::Ref<engine::Text> CoinsText;

  void Start() override;
};
