#include "game/fps/WeaponHandler.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, WeaponHandler) { (void)t; }

namespace Korvane {
void WeaponHandler::Awake() {}
void WeaponHandler::Start() {}
void WeaponHandler::Update() {}
void WeaponHandler::EquipWeapon(int, int) {}
engine::Routine WeaponHandler::EquipWeaponRoutine(int, int) { co_return; }
void WeaponHandler::UnequipCurrentWeapon(int) {}
void WeaponHandler::EquipCurrentWeapon(int) {}
int WeaponHandler::GetWeaponID(engine::Transform*) const { return 0; }
void WeaponHandler::OnWeaponAdded() {}
}  // namespace Korvane
