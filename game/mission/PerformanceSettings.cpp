/*
 * Applies frame rate, resolution and sleep settings once, in Awake.
 */
#include "game/mission/PerformanceSettings.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/Screen.h"

ENGINE_REGISTER(PerformanceSettings) {}

void PerformanceSettings::Awake() {
  engine::Screen::SetTargetFrameRate(30);
  // The cast back to int drops any fraction: a 1920 x 1080 screen gives 1536 x 864.
  const int w = static_cast<int>(static_cast<float>(engine::Screen::width()) * 0.8f);
  const int h = static_cast<int>(static_cast<float>(engine::Screen::height()) * 0.8f);
  engine::Screen::SetResolution(w, h, true);
  engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
}
