#include "game/enemies/AISoldierScript.h"

#include "engine/reflect/Reflect.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(AISoldierScript) {
  t.Field("GCS", &AISoldierScript::GCS).Field("health", &AISoldierScript::health).Method("OnGetHit", &AISoldierScript::OnGetHit);
}

void AISoldierScript::OnGetHit(float val) {
  if (health <= 0.0f) return;
  health -= val;
  if (val == 100.0f && GCS) GCS->OnHeadShot();
}
