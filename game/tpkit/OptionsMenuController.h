#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/ui/Text.h"

namespace Korvane {

// The kit menu's graphics options: texture quality, anti-aliasing, shadows, vertical sync and
// the screen resolution, each shown as a label and kept in the preferences store. A stored value
// the platform does not accept is not applied: its default is, with a log line, and the stored
// value stays until the player changes the setting.
class OptionsMenuController : public engine::Behaviour {
  ENGINE_COMPONENT(OptionsMenuController, engine::Behaviour)

 public:
  engine::Ref<engine::Text> TextureQualityValue, AntiAliasingValue, ShadowsValue, VSyncValue, ResolutionValue;
  std::vector<std::pair<int, int>> AllResolutions;
  int width = 0;
  int height = 0;

  void Start() override;
  void InitializeOptionsMenu();

  void GetSetTextureQuality();
  void GetSetAntiAliasing();
  void GetSetShadows();
  void GetSetVSync();
  void RetrieveAllResolutions();

  void ChangeTextureQuality();
  void ChangeAntiAliasing();
  void ChangeShadows();
  void ChangeVSync();
  // Steps to the next supported resolution; only SetResolution applies and keeps it.
  void ChangeResolution();
  void SetResolution();

 private:
  int StoredAntiAliasing();
  int StoredVSync();
  std::string StoredShadows();
  void ReadResolution();
  void ShowResolution();
  void PlayClickSound();
};

}  // namespace Korvane
