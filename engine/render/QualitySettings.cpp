#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
const DisplaySettings& Read() { return DisplaySettings::CurrentOrDefaults(); }
}  // namespace

int QualitySettings::masterTextureLimit() { return Read().masterTextureLimit; }
int QualitySettings::antiAliasing() { return Read().antiAliasing; }
ShadowQuality QualitySettings::shadows() { return Read().shadows; }
int QualitySettings::vSyncCount() { return Read().vSyncCount; }
int QualitySettings::GetQualityLevel() { return Read().qualityLevel; }

void QualitySettings::SetMasterTextureLimit(int limit) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->masterTextureLimit = std::clamp(limit, 0, 3);
}
void QualitySettings::SetAntiAliasing(int samples) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 0;
}
void QualitySettings::SetShadows(ShadowQuality quality) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->shadows = quality;
}
void QualitySettings::SetVSyncCount(int count) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->vSyncCount = std::clamp(count, 0, 4);
}
void QualitySettings::SetQualityLevel(int level) {
  if (DisplaySettings* d = DisplaySettings::Find()) d->qualityLevel = std::max(0, level);
}

}  // namespace engine
