/*
 * Reaches the current runtime's display settings and stores the surface size and modes reported to
 * it.
 */
#include "engine/render/DisplaySettings.h"

#include "engine/runtime/Runtime.h"

namespace engine {

DisplaySettings& DisplaySettings::Get() { return Runtime::Get().System<DisplaySettings>(); }
DisplaySettings* DisplaySettings::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? &rt->System<DisplaySettings>() : nullptr;
}

void DisplaySettings::SetScreenSize(int w, int h) {
  // Zero or negative sizes become 1, so later divisions by the size stay finite.
  width = w > 0 ? w : 1;
  height = h > 0 ? h : 1;
}

void DisplaySettings::SetSupportedResolutions(std::vector<Resolution> modes) { resolutions = std::move(modes); }

const DisplaySettings& DisplaySettings::CurrentOrDefaults() {
  // Shared and const, so code without a runtime can read settings but not change them.
  static const DisplaySettings defaults;
  DisplaySettings* d = Find();
  return d ? *d : defaults;
}

}  // namespace engine
