/*
 * Flashes the hit marker and fades it out by a countdown. Show fills remaining_, sets full alpha
 * and plays the sound; Update drains remaining_ with frame time and turns it into alpha until it
 * reaches 0.
 */
#include "game/fps/HitMarker.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Time.h"
#include "engine/ui/CanvasGroup.h"

ENGINE_REGISTER_NS(Korvane, HitMarker) {
  using M = Korvane::HitMarker;
  t.Field("hitSound", &M::hitSound).Field("showTime", &M::showTime).Method("Show", &M::Show);
}

namespace Korvane {
engine::Ref<HitMarker> HitMarker::Instance;

void HitMarker::Awake() {
  Instance = this;
  SetAlpha(0.0f);
}

void HitMarker::Update() {
  if (remaining_ <= 0.0f) return;
  remaining_ = std::max(0.0f, remaining_ - engine::Time::deltaTime());
  // With showTime 0.25 and 0.1 seconds left, alpha is 0.4. The test avoids dividing by 0 if
  // showTime is changed during a flash.
  SetAlpha(showTime > 0.0f ? remaining_ / showTime : 0.0f);
}

void HitMarker::Show() {
  remaining_ = std::max(showTime, 0.0f);
  SetAlpha(remaining_ > 0.0f ? 1.0f : 0.0f);
  if (auto* source = GetComponent<engine::AudioSource>(); source && hitSound) source->PlayOneShot(hitSound);
}

void HitMarker::SetAlpha(float alpha) {
  if (auto* group = GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
}

}  // namespace Korvane
