#include "game/mission/BlackScreen.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Graphic.h"

ENGINE_REGISTER_NS(Korvane, BlackScreen) { t.Method("DisableBlackScreen", &Korvane::BlackScreen::DisableBlackScreen); }

namespace Korvane {

void BlackScreen::OnEnable() {
  elapsed_ = 0.0f;
  fresh_ = true;
  if (auto* cover = GetComponent<engine::Graphic>(); cover && baseAlpha_ < 0.0f) baseAlpha_ = cover->color.a;
  SetCoverAlpha(1.0f);
  Invoke(&BlackScreen::DisableBlackScreen, 2.0f);
}

void BlackScreen::Update() {
  // The first frame's time is the frame the cover came up in (with a scene load, the load's long
  // last step): counted, it would cut the fade short before the level was ever drawn.
  if (!fresh_) elapsed_ += engine::Time::deltaTime();
  fresh_ = false;
  SetCoverAlpha(1.0f - std::clamp(elapsed_ / kFadeSeconds, 0.0f, 1.0f));
}

void BlackScreen::DisableBlackScreen() { gameObject()->SetActive(false); }

void BlackScreen::SetCoverAlpha(float alpha) {
  if (auto* cover = GetComponent<engine::Graphic>(); cover && baseAlpha_ >= 0.0f) cover->color.a = baseAlpha_ * alpha;
}

}  // namespace Korvane
