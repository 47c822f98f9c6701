/*
 * Looks up this scene's weapons by exact name with a linear scan over one list for each kind,
 * passing over empty references; a name that matches nothing yields null, so a caller must test
 * the result.
 */
#include "game/tpkit/SaveComponentsHelper.h"

#include "engine/reflect/Reflect.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/WeaponThrowable.h"

ENGINE_REGISTER_NS(Korvane, SaveComponentsHelper) {
  using H = Korvane::SaveComponentsHelper;
  t.Field("ShooterWeapons", &H::ShooterWeapons)
      .Field("MeleeWeapons", &H::MeleeWeapons)
      .Field("ThrowableItems", &H::ThrowableItems);
}

namespace Korvane {

engine::Transform* SaveComponentsHelper::ReturnShooterWeapon(const std::string& name) const {
  for (const auto& w : ShooterWeapons)
    if (w && w->WeaponName == name) return w->transform();
  return nullptr;
}

engine::Transform* SaveComponentsHelper::ReturnMeleeWeapon(const std::string& name) const {
  for (const auto& w : MeleeWeapons)
    if (w && w->WeaponName == name) return w->transform();
  return nullptr;
}

// Compares ItemName where the other two lookups compare WeaponName, and hands back the component
// itself instead of its transform.
WeaponThrowable* SaveComponentsHelper::ReturnThrowableWeapon(const std::string& name) const {
  for (const auto& w : ThrowableItems)
    if (w && w->ItemName == name) return w.Get();
  return nullptr;
}

}  // namespace Korvane
