#pragma once
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/object/Behaviour.h"

namespace Brannoc {

class EnemyBehaviour;

// A world-space bar over an enemy: its fill is hp / 100 and it goes when the enemy dies. It faces
// the enemy's player each frame, upright (yaw only).
class EnemyHealthBar : public engine::Behaviour {
  ENGINE_COMPONENT(EnemyHealthBar, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> holder;
  engine::Ref<engine::Image> fillImage;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnHpChanged();
  void OnDied();

 private:
  engine::Ref<EnemyBehaviour> enemy;
};

}  // namespace Brannoc
