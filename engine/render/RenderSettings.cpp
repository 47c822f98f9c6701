/*
 * Registers a scene's light, fog and sky values and keeps enabled instances listed in the render
 * world. Current reads that list on each call, so when the front component leaves, the next in
 * line takes over.
 */
#include "engine/render/RenderSettings.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

ENGINE_REGISTER(RenderSettings) {
  t.Field("ambientLight", &RenderSettings::ambientLight)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStartDistance", &RenderSettings::fogStartDistance)
      .Field("fogEndDistance", &RenderSettings::fogEndDistance)
      .Field("skyTopColor", &RenderSettings::skyTopColor)
      .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .Field("skyGroundColor", &RenderSettings::skyGroundColor);
}

RenderSettings::~RenderSettings() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}
void RenderSettings::OnEnable() { RenderWorld::Get().Add(this); }
void RenderSettings::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

// The defaults also serve when no runtime is current. Otherwise the reference points into a live
// component, so fetch it again rather than keep it.
const RenderSettings& RenderSettings::Current() {
  static const RenderSettings defaults;
  const RenderWorld* w = RenderWorld::Find();
  return w && !w->renderSettings().empty() ? *w->renderSettings().front() : defaults;
}

}  // namespace engine
