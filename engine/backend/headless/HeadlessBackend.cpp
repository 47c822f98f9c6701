/*
 * Drives frames by ticking the runtime directly, holding its frame host slot while the object
 * lives and giving it up only if still its own.
 */
#include "engine/backend/headless/HeadlessBackend.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Runtime& runtime) : runtime_(runtime) { runtime_.SetFrameHost(this); }

HeadlessBackend::~HeadlessBackend() {
  if (runtime_.frameHost() == this) runtime_.SetFrameHost(nullptr);
}

void HeadlessBackend::Run(int frames) {
  for (int i = 0; i < frames && !runtime_.quitRequested(); ++i) runtime_.Tick();
}

}  // namespace engine
