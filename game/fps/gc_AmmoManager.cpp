#include "game/fps/gc_AmmoManager.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, gc_AmmoManager) {
  using A = Korvane::gc_AmmoManager;
  t.Field("_currentWeapon", &A::_currentWeapon)
      .Field("currentWeaponCurrentAmmo", &A::currentWeaponCurrentAmmo)
      .Field("isReloading", &A::isReloading)
      .Field("isEquipping", &A::isEquipping)
      .Field("isThrowing", &A::isThrowing);
}

namespace Korvane {
engine::Ref<gc_AmmoManager> gc_AmmoManager::Instance;

void gc_AmmoManager::Awake() { Instance = this; }
}  // namespace Korvane
