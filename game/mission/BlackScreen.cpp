#include "game/mission/BlackScreen.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

ENGINE_REGISTER_NS(Korvane, BlackScreen) { t.Method("DisableBlackScreen", &Korvane::BlackScreen::DisableBlackScreen); }

namespace Korvane {
void BlackScreen::OnEnable() { Invoke(&BlackScreen::DisableBlackScreen, 2.0f); }
void BlackScreen::DisableBlackScreen() { gameObject()->SetActive(false); }
}  // namespace Korvane
