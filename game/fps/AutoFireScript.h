#pragma once
#include "engine/object/Behaviour.h"
#include "engine/object/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "game/fps/ButtonInput.h"

class GameController_Script;

namespace Korvane {

class KorvaneFPSController;
struct KorvaneFPSInputs;

// The auto-fire aid: holds the trigger down while the screen centre rests on an enemy.
class AutoFireScript : public engine::Behaviour {
  ENGINE_COMPONENT(AutoFireScript, engine::Behaviour)

 public:
  static constexpr float kRange = 100.0f;
  static constexpr float kSoldierHeadRange = 15.0f;  // heads farther than this are left alone

  engine::Ref<GameController_Script> GCS;
  bool AutoFire = false;
  engine::Ref<engine::Camera> Cam;
  ButtonInput::ButtonType _ButtonType = ButtonInput::ButtonType::Shoot;
  engine::Ref<KorvaneFPSController> _player;  // whose input record it writes, taken on start

  void Start() override;
  void FixedUpdate() override;

  // Bound to the HUD's auto-fire toggle.
  void Toggle_Changed(bool value);

  KorvaneFPSInputs* _Inputs() const;
  // Whether a hit collider is something worth firing at.
  bool IsTarget(const engine::RaycastHit& hit) const;

 private:
  int mask_ = 0;  // the layers the aid looks through, from the layer table on start
};

}  // namespace Korvane
