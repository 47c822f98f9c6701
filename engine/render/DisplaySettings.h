#pragma once
#include <vector>

#include "engine/runtime/RuntimeSystem.h"

namespace engine {

struct Resolution {
  int width = 0;
  int height = 0;
  int refreshRate = 60;
  bool operator==(const Resolution& o) const { return width == o.width && height == o.height; }
};

enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };

namespace SleepTimeout {
constexpr int NeverSleep = -1;
constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// The screen and graphics settings of one runtime, as a model: game code changes them through
// Screen and QualitySettings, the desktop backend applies them (window size, swap interval,
// multisampling) and reports the real screen size back with SetScreenSize.
class DisplaySettings : public RuntimeSystem {
 public:
  static DisplaySettings& Get();
  static DisplaySettings* Find();
  // The runtime's settings, or the defaults when no runtime has any.
  static const DisplaySettings& CurrentOrDefaults();

  // Screen.
  int width = 1280;
  int height = 720;
  float dpi = 96.0f;
  bool fullScreen = true;
  int targetFrameRate = -1;  // -1: the platform's default
  int sleepTimeout = SleepTimeout::SystemSetting;
  Resolution currentResolution{1280, 720, 60};
  std::vector<Resolution> resolutions{{640, 480, 60}, {1280, 720, 60}, {1920, 1080, 60}};
  int resolutionRequests = 0;  // how often game code asked for a new resolution

  // Quality.
  int masterTextureLimit = 0;  // 0 full size; each step halves textures
  // Quality level 1 ("Medium") and its preset; see QualitySettings.
  int antiAliasing = 0;        // 0, 2, 4 or 8 samples
  ShadowQuality shadows = ShadowQuality::HardOnly;
  int shadowResolution = 512;  // texels a side of the directional light's shadow map
  int vSyncCount = 1;
  int qualityLevel = 1;

  // Backend: the real size of the drawing surface (pixels) and the modes it offers.
  void SetScreenSize(int w, int h);
  void SetSupportedResolutions(std::vector<Resolution> modes);
};

}  // namespace engine
