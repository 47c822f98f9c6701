#include "game/fps/WeaponMelee.h"

#include "engine/reflect/Reflect.h"
#include "game/fps/WeaponProceduralKorvane.h"

ENGINE_REGISTER_NS(Korvane, WeaponMelee) {
  using M = Korvane::WeaponMelee;
  t.Field("WeaponName", &M::WeaponName)
      .Field("Weapon_ID", &M::Weapon_ID)
      .Field("isAvailable", &M::isAvailable)
      .Field("_MeleeAttack", &M::_MeleeAttack)
      .Field("recoilProperties", &M::recoilProperties);
}

namespace Korvane {

void MeleeAttackProperties::Reflect(engine::RecordBuilder<MeleeAttackProperties>& b) {
  using P = MeleeAttackProperties;
  b.Field("maxDamage", &P::maxDamage)
      .Field("minDamage", &P::minDamage)
      .Field("attackDelay", &P::attackDelay)
      .Field("attackTimer", &P::attackTimer)
      .Field("canAttack", &P::canAttack)
      .Field("hasAttacked", &P::hasAttacked);
}

void WeaponMelee::Update() {
  // The rotation return needs this weapon and its motion component; bind them on first use.
  if (!recoilProperties.weapon) recoilProperties.weapon = transform();
  if (!recoilProperties._wpm) recoilProperties._wpm = GetComponent<WeaponProceduralKorvane>();
  recoilProperties.returnToRot_Melee();
}

}  // namespace Korvane
