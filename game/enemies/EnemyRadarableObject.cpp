/*
 * Takes an enemy's marker off the radar when that enemy is killed. Awake finds the EnemyBehaviour
 * on the same object and subscribes to the global EnemyKilled event, and OnDestroy ends the
 * subscription.
 */
#include "game/enemies/EnemyRadarableObject.h"

#include "engine/reflect/Reflect.h"
#include "game/core/Events.h"
#include "game/enemies/EnemyBehaviour.h"

ENGINE_REGISTER_NS(Brannoc, EnemyRadarableObject) {}

namespace Brannoc {

void EnemyRadarableObject::Awake() {
  enemy = GetComponent<EnemyBehaviour>();
  Quillet::Core::Events::EnemyKilled += Quillet::Core::Callback<EnemyBehaviour*>(this, &EnemyRadarableObject::OnEnemyKilled);
  subscribed_ = true;
}

void EnemyRadarableObject::OnDestroy() {
  if (subscribed_)
    Quillet::Core::Events::EnemyKilled -= Quillet::Core::Callback<EnemyBehaviour*>(this, &EnemyRadarableObject::OnEnemyKilled);
  subscribed_ = false;
  RadarableObject::OnDestroy();
}

void EnemyRadarableObject::OnEnemyKilled(EnemyBehaviour* killed) {
  // The event reports every kill, so the comparison picks out this enemy. The null test keeps a
  // null report from matching an empty reference.
  if (killed && killed == enemy.Get()) DestroyRadarableObject();
}

}  // namespace Brannoc
