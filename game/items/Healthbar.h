#pragma once
#include <functional>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/Slider.h"

namespace Korvane {

class DestructibleProps;
class Turret;
class ShooterAIStateManager;
struct TurretHealth;
struct ShooterAIHealth;

// A floating health bar on a world-space canvas under its owner (a prop, a turret or a shooter
// enemy), facing the camera. It glides to the owner's health when the owner is hit and goes once
// a glide ends at 0. Props tell it of their hits; turrets and shooter enemies do so once their
// own damage handling calls StartLerp.
class Healthbar : public engine::Behaviour {
  ENGINE_COMPONENT(Healthbar, engine::Behaviour)

 public:
  float lerpDuration = 0.2f;
  engine::Ref<engine::Slider> healthSlider;
  engine::Ref<Turret> _th_health;
  engine::Ref<DestructibleProps> _dp_health;
  engine::Ref<ShooterAIStateManager> _sAI_health;
  engine::Ref<engine::GameObject> mainCamera;

  void Start() override;
  void Update() override;

  void StartLerp();

 private:
  // The owner's health now; false when no owner is known or it is gone.
  bool OwnerHealth(int& health) const;
  void Bind(int health);
  engine::Routine Glide();
};

}  // namespace Korvane
