#pragma once
#include <vector>

#include "engine/render/DisplaySettings.h"

namespace engine {

// The screen of the current runtime (see DisplaySettings). Sizes are pixels.
struct Screen {
  static int width();
  static int height();
  static float dpi();
  static bool fullScreen();
  static Resolution currentResolution();
  static std::vector<Resolution> resolutions();  // the modes the screen supports
  // Headless applies it at once; the desktop backend resizes its window to it.
  static void SetResolution(int width, int height, bool fullScreen);
  static int sleepTimeout();
  static void SetSleepTimeout(int value);  // SleepTimeout::NeverSleep keeps the screen on
  // The frame rate the game asks for (-1: platform default).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
