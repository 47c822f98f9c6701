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
  static int shadowResolution();
  static void SetShadowResolution(int texels);   // a power of two in 256..4096, rounded down
  static int vSyncCount();
  static void SetVSyncCount(int count);          // 0 off, 1..4 frames per swap
  // Levels 0 "Low", 1 "Medium" (the default), 2 "High"; setting one applies its preset:
  // Low draws no shadows and no multisampling, Medium hard 512 shadows without
  // multisampling, High filtered 2048 shadows with 2 samples.
  static constexpr int kLevelCount = 3;
  static int GetQualityLevel();
  static void SetQualityLevel(int level);        // clamped to 0..kLevelCount-1
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ShadowQuality, {"Disable", 0}, {"HardOnly", 1}, {"All", 2})
