/*
 * Writes the player's shoot input from what lies under the screen centre. While AutoFire is on,
 * each fixed step casts a ray through the middle of the view and lets IsTarget judge the collider
 * it hits. Start must run first, because it finds the player whose inputs are written and builds
 * the layer mask for the ray.
 */
#include "game/fps/AutoFireScript.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/Turret.h"
#include "game/enemies/TurretProjectile.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER_NS(Korvane, AutoFireScript) {
  using A = Korvane::AutoFireScript;
  t.Field("GCS", &A::GCS)
      .Field("AutoFire", &A::AutoFire)
      .Field("Cam", &A::Cam)
      .Field("_ButtonType", &A::_ButtonType)
      .Field("_player", &A::_player)
      .Method("Toggle_Changed", &A::Toggle_Changed);
}

namespace Korvane {

void AutoFireScript::Start() {
  // A player assigned beforehand is kept; otherwise the controller's instance is tried, then the
  // game controller's player.
  if (!_player) _player = KorvaneFPSController::Instance;
  if (!_player && GCS) _player = GCS->M_Player;
  mask_ = engine::LayerMask::GetMask("DravikZombie", "Default", "Target", "Obstacle", "CutScene");
}

KorvaneFPSInputs* AutoFireScript::_Inputs() const {
  KorvaneFPSController* player = _player.Get();
  return player ? &player->Inputs : nullptr;
}

void AutoFireScript::Toggle_Changed(bool value) { AutoFire = value; }

void AutoFireScript::FixedUpdate() {
  if (!AutoFire) return;
  KorvaneFPSInputs* inputs = _Inputs();
  engine::Camera* cam = Cam ? Cam.Get() : engine::Camera::main();
  if (!inputs || !cam) return;

  // Cleared before the ray is cast, so the trigger is released as soon as the aim leaves a target.
  // With AutoFire off the method returns earlier and leaves the input alone.
  inputs->shootInput = false;
  engine::RaycastHit hit;
  // Viewport coordinates run from 0 to 1, so 0.5, 0.5 is the centre. Only the hit returned by the
  // ray is judged, so a non-target in one of the masked layers shields an enemy behind it.
  if (engine::Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f, 0.0f}), hit, kRange, mask_) && IsTarget(hit))
    inputs->shootInput = true;
}

bool AutoFireScript::IsTarget(const engine::RaycastHit& hit) const {
  if (!hit.collider) return false;
  const engine::GameObject* object = hit.collider->gameObject();
  const bool zombieTag = object->CompareTag("DravikZombie");
  // The dog's controller may sit on a parent, so its tagged body parts count too; the other three
  // must be on the hit object itself.
  if (zombieTag && (object->GetComponentInParent<ZombieDogAIController>() || object->GetComponent<ZombieHead>() ||
                    object->GetComponent<Dravik::DravikZombieStateManager>() || object->GetComponent<AISoldierScript>()))
    return true;
  if (object->CompareTag("Turret") && object->GetComponent<Turret>()) return true;
  if (object->GetComponent<TurretProjectile>()) return true;
  if (zombieTag && object->GetComponent<AISoldierHead>()) {
    const engine::Transform* player = GCS ? GCS->Player.Get() : nullptr;
    // Measured from the player's transform, not the camera, and strictly below the limit: a head
    // at 14.9 counts, one at 15 does not. Without a player reference the head is not a target.
    return player &&
           engine::Vector3::Distance(object->transform()->position(), player->position()) < kSoldierHeadRange;
  }
  return false;
}

}  // namespace Korvane
