#include "game/enemies/ZombieHead.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(ZombieHead) {
  t.Field("GCS", &ZombieHead::GCS)
      .Field("Head", &ZombieHead::Head)
      .Field("isDogHead", &ZombieHead::isDogHead)
      .Method("OnHeadShot", &ZombieHead::OnHeadShot)
      .Method("EnableHeadCollider", &ZombieHead::EnableHeadCollider);
}

void ZombieHead::Start() { Invoke(&ZombieHead::EnableHeadCollider, kColliderDelay); }

bool ZombieHead::OwnerDead() const {
  if (const auto* zombie = gameObject()->GetComponentInParent<Dravik::DravikZombieStateManager>(true))
    return zombie->ZombieHealthStats.dead();
  if (const auto* dog = gameObject()->GetComponentInParent<ZombieDogAIController>(true)) return !dog->isAlive;
  return false;
}

void ZombieHead::EnableHeadCollider() {
  if (OwnerDead()) return;  // the dead keep their colliders off
  if (auto* collider = gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(true);
}

void ZombieHead::OnHeadShot() {
  // A shot that reaches a zombie or dog already dead (its body in the same shot, a late hit) is no
  // head shot: the kill was counted once.
  if (OwnerDead()) return;
  engine::Log::Info("OnHeadShot");
  if (Head) {
    Head->SetActive(false);
  } else {
    engine::Log::Info("Head is null");
  }
  if (GCS) GCS->OnHeadShot();
}
