#include "game/enemies/ZombieHead.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/mission/GameController_Script.h"

ENGINE_REGISTER(ZombieHead) {
  t.Field("GCS", &ZombieHead::GCS)
      .Field("Head", &ZombieHead::Head)
      .Field("isDogHead", &ZombieHead::isDogHead)
      .Method("OnHeadShot", &ZombieHead::OnHeadShot);
}

void ZombieHead::OnHeadShot() {
  engine::Log::Info("OnHeadShot");
  if (Head) {
    Head->SetActive(false);
  } else {
    engine::Log::Info("Head is null");
  }
  if (GCS) GCS->OnHeadShot();
}
