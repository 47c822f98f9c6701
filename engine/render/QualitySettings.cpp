/*
 * Static access to the quality values held in DisplaySettings; nothing is stored here. Getters
 * read through CurrentOrDefaults, while setters write only if Find returns an object and otherwise
 * do nothing. Each setter brings its input into the supported range before storing it.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
const DisplaySettings& Read() { return DisplaySettings::CurrentOrDefaults(); }
}  // namespace

int QualitySettings::masterTextureLimit() { return Read().masterTextureLimit; }
int QualitySettings::antiAliasing() { return Read().antiAliasing; }
ShadowQuality QualitySettings::shadows() { return Read().shadows; }
int QualitySettings::shadowResolution() { return Read().shadowResolution; }
int QualitySettings::vSyncCount() { return Read().vSyncCount; }
int QualitySettings::GetQualityLevel() { return Read().qualityLevel; }

void QualitySettings::SetMasterTextureLimit(int limit) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->masterTextureLimit = std::clamp(limit, 0, 3);
}
void QualitySettings::SetAntiAliasing(int samples) {
  // Tested from the highest down, so 6 gives 4, and 1 or a negative number gives 0.
  if (DisplaySettings* d = DisplaySettings::Find()) d->antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
void QualitySettings::SetShadows(ShadowQuality quality) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->shadows = quality;
}
void QualitySettings::SetVSyncCount(int count) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->vSyncCount = std::clamp(count, 0, 4);
}
void QualitySettings::SetShadowResolution(int texels) {
  // Doubles from the minimum while the next size still fits: 3000 gives 2048, and anything below
  // 512 stays at 256.
  int size = 256;
  while (size < 4096 && size * 2 <= texels) size *= 2;
  if (DisplaySettings* d = DisplaySettings::Find()) d->shadowResolution = size;
}
void QualitySettings::SetQualityLevel(int level) {
  DisplaySettings* d = DisplaySettings::Find();
  if (!d) return;
  // Clamped before it is stored, because the stored level indexes kPresets below.
  d->qualityLevel = std::clamp(level, 0, kLevelCount - 1);
  struct Preset {
    ShadowQuality shadows;
    int resolution, samples;
  };
  static constexpr Preset kPresets[kLevelCount] = {
      {ShadowQuality::Disable, 512, 0}, {ShadowQuality::HardOnly, 512, 0}, {ShadowQuality::All, 2048, 2}};
  const Preset& p = kPresets[d->qualityLevel];
  // The preset overwrites shadow and sampling values set earlier; the texture limit and vertical
  // sync keep theirs.
  d->shadows = p.shadows;
  d->shadowResolution = p.resolution;
  d->antiAliasing = p.samples;
}

}  // namespace engine
