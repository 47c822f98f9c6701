#include "game/enemies/TurretSoldierNeckResetter.h"

#include "engine/reflect/Reflect.h"

ENGINE_REGISTER(TurretSoldierNeckResetter) {
  t.Field("NectRotation", &TurretSoldierNeckResetter::NectRotation).Field("Neck", &TurretSoldierNeckResetter::Neck);
}

// LateUpdate runs after the animators, so the pose set here is the one drawn.
void TurretSoldierNeckResetter::LateUpdate() {
  if (engine::Transform* neck = Neck.Get()) neck->SetLocalEulerAngles(NectRotation);
}
