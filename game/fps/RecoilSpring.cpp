#include "game/fps/RecoilSpring.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
void RecoilSpring::Reflect(engine::RecordBuilder<RecoilSpring>&) {}
void RecoilSpring::Initialize(engine::Transform*, WeaponShooter*, WeaponProceduralKorvane*) {}
void RecoilSpring::Recoil() {}
engine::Routine RecoilSpring::returnToPos(float) { co_return; }
void RecoilSpring::returnToRot_Shooter() {}
void RecoilSpring::returnToRot_Melee() {}
}  // namespace Korvane
