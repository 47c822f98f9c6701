/*
 * Keeps a trigger sphere on the player whose radius stands for the noise being made. Awake builds
 * the sensor object under the player, and each FixedUpdate derives a radius from the two public
 * state fields, the ammunition manager and the inventory. SetTriggerRadius then writes it to both
 * the sphere and sensorRadius.
 */
#include "game/fps/gc_StateManager.h"

#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/Inventory.h"
#include "game/fps/gc_AmmoManager.h"

ENGINE_REGISTER_NS(Korvane, gc_StateManager) {
  using S = Korvane::gc_StateManager;
  t.Field("currentPlayerState", &S::currentPlayerState)
      .Field("currentWeaponState", &S::currentWeaponState)
      .Field("Player", &S::Player)
      .Field("sensorCollider", &S::sensorCollider)
      .Field("sensorRadius", &S::sensorRadius)
      .Field("radiusWhileRunning", &S::radiusWhileRunning)
      .Field("radiusWhileShooting", &S::radiusWhileShooting)
      .Method("SetTriggerRadius", &S::SetTriggerRadius);
}

namespace Korvane {
engine::Ref<gc_StateManager> gc_StateManager::Instance;

namespace {
constexpr int kAwarenessLayer = 13;
}

void gc_StateManager::Awake() {
  Player = engine::ObjectOps::FindWithTag("Player");
  // Set before the player check, so the state fields stay reachable through Instance even in a
  // scene without a player.
  Instance = this;
  if (!Player) {
    engine::Log::Warning("gc_StateManager: no object tagged \"Player\"; enemies will not hear the player");
    return;
  }
  engine::GameObject* sensor = engine::GameObject::Create("Awareness Sensor", Player->scene());
  // As a child at local zero, the sensor moves with the player and needs no update of its own.
  sensor->transform()->SetParent(Player->transform(), false);
  sensor->transform()->SetLocalPosition(engine::Vector3::zero());
  sensor->transform()->SetLocalRotation(engine::Quaternion::identity());
  sensor->layer = kAwarenessLayer;
  sensor->tag = "AwarenessTrigger";
  engine::SphereCollider* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  sphere->radius = 0.0f;
  sensorCollider = sensor;
  sphere_ = sphere;
}

void gc_StateManager::FixedUpdate() {
  float radius = 0.0f;
  sensorRadius = 0.0f;
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  const Inventory* inventory = Inventory::Instance.Get();
  const bool inventoryOpen = inventory && inventory->inventoryIsOpen;
  // Firing takes precedence over running. A firing state counts only when a loaded weapon could
  // really shoot: during a reload or an equip, with an empty magazine or with the inventory open,
  // the radius stays 0.
  if (currentPlayerState == PlayerStates::Running && currentWeaponState != WeaponState::Firing) {
    radius = radiusWhileRunning;
  } else if (currentWeaponState == WeaponState::Firing && ammo && !ammo->isReloading && !ammo->isEquipping &&
             ammo->currentWeaponCurrentAmmo > 0 && !inventoryOpen) {
    radius = radiusWhileShooting;
  }
  SetTriggerRadius(radius);
}

void gc_StateManager::SetTriggerRadius(float radius) {
  sensorRadius = radius;
  // Without a player there is no sphere, and only sensorRadius records the value.
  if (sphere_) sphere_->radius = radius;
}

}  // namespace Korvane
