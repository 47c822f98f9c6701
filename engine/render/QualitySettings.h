#pragma once
#include "engine/reflect/FieldTraits.h"
#include "engine/render/DisplaySettings.h"

namespace engine {

// Graphics quality of the current runtime; the desktop backend applies it.
struct QualitySettings {
  static int masterTextureLimit();
  static void SetMasterTextureLimit(int limit);  // clamped to 0..3
  static int antiAliasing();
  static void SetAntiAliasing(int samples);      // 0, 2, 4 or 8; other values round down to one
  static ShadowQuality shadows();
  static void SetShadows(ShadowQuality quality);
  static int vSyncCount();
  static void SetVSyncCount(int count);          // 0 off, 1..4 frames per swap
  static int GetQualityLevel();
  static void SetQualityLevel(int level);
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadowQuality, {"Disable", 0}, {"HardOnly", 1}, {"All", 2})
