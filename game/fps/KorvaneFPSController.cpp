#include "game/fps/KorvaneFPSController.h"

#include "engine/reflect/Reflect.h"

namespace Korvane {
engine::Ref<KorvaneFPSController> KorvaneFPSController::Instance;

void KorvaneFPSController::Awake() { Instance = this; }
}  // namespace Korvane

ENGINE_REGISTER_NS(Korvane, KorvaneFPSController) {}
