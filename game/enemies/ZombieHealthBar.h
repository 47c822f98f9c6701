#pragma once
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/object/Behaviour.h"

namespace Brannoc {

class ZombieBehaviour;

// A world-space bar over a kit zombie: its fill is hp / 100 and it goes when the zombie dies. It
// faces the kit player each frame, upright (yaw only).
class ZombieHealthBar : public engine::Behaviour {
  ENGINE_COMPONENT(ZombieHealthBar, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> holder;
  engine::Ref<engine::Image> fillImage;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OnHpChanged();
  void OnDied();

 private:
  engine::Ref<ZombieBehaviour> zombie;
};

}  // namespace Brannoc
