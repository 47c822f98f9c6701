/*
 * Applies the stored graphics settings when the menu starts and steps through them on button
 * clicks. Each setting is read from PlayerPrefs, checked against the accepted values, handed to
 * the engine and shown in its label; a refused value is logged and replaced by a fallback. The
 * change methods move to the next value in a cycle, then apply and store it at once. Resolution is
 * the exception: clicks only pick a size, and SetResolution applies and stores it.
 */
#include "game/tpkit/OptionsMenuController.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Log.h"
#include "game/tpkit/MainMenuController.h"

ENGINE_REGISTER_NS(Korvane, OptionsMenuController) {
  using O = Korvane::OptionsMenuController;
  t.Field("TextureQualityValue", &O::TextureQualityValue)
      .Field("AntiAliasingValue", &O::AntiAliasingValue)
      .Field("ShadowsValue", &O::ShadowsValue)
      .Field("VSyncValue", &O::VSyncValue)
      .Field("ResolutionValue", &O::ResolutionValue)
      .Field("width", &O::width)
      .Field("height", &O::height)
      .Method("InitializeOptionsMenu", &O::InitializeOptionsMenu)
      .Method("ChangeTextureQuality", &O::ChangeTextureQuality)
      .Method("ChangeAntiAliasing", &O::ChangeAntiAliasing)
      .Method("ChangeShadows", &O::ChangeShadows)
      .Method("ChangeVSync", &O::ChangeVSync)
      .Method("ChangeResolution", &O::ChangeResolution)
      .Method("SetResolution", &O::SetResolution);
}

namespace Korvane {

using engine::PlayerPrefs;
using engine::QualitySettings;
using engine::ShadowQuality;

namespace {

// Saved settings are found by these keys, so renaming one makes the setting read as never stored
// and its default applies.
const char* const kKitTextureKey = "KFPS_masterTextureLimit";
const char* const kKitAntiAliasingKey = "KFPS_antiAliasing";
const char* const kKitShadowsKey = "KFPS_Shadows";
const char* const kKitVSyncKey = "KFPS_VSync";

// Labels are optional; a setting still takes effect when its text is not assigned.
void SetLabel(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label) label->text = text;
}

void LogRefused(const std::string& key, const std::string& stored, const std::string& applied) {
  engine::Log::Warning("OptionsMenuController: stored " + key + " " + stored +
                       " is not a value the platform accepts; " + applied + " applies");
}

// Any name other than the two tested gives All. Callers pass names from StoredShadows or its
// cycle, so no unknown text gets this far.
ShadowQuality ShadowOf(const std::string& name) {
  if (name == "Disable") return ShadowQuality::Disable;
  if (name == "HardOnly") return ShadowQuality::HardOnly;
  return ShadowQuality::All;
}

}  // namespace

void OptionsMenuController::Start() { InitializeOptionsMenu(); }

void OptionsMenuController::InitializeOptionsMenu() {
  GetSetTextureQuality();
  GetSetAntiAliasing();
  GetSetShadows();
  GetSetVSync();
  // The list must be filled before ReadResolution, which looks the stored size up in it.
  RetrieveAllResolutions();
  ReadResolution();
  engine::Screen::SetResolution(width, height, true);
  ShowResolution();
}

void OptionsMenuController::GetSetTextureQuality() {
  int limit = PlayerPrefs::GetInt(kKitTextureKey, 0);
  // The range check also guards the label array below, which has four entries. A stored 5 is
  // logged, becomes 0 and shows "ULTRA".
  if (limit < 0 || limit > 3) {
    LogRefused(kKitTextureKey, std::to_string(limit), "0");
    limit = 0;
  }
  QualitySettings::SetMasterTextureLimit(limit);
  const char* labels[] = {"ULTRA", "HIGH", "MEDIUM", "LOW"};
  SetLabel(TextureQualityValue, labels[limit]);
}

// Shared by the start-up path and the click handler, so both begin from an accepted value. The
// fallback is returned but not written back, so a bad stored value is logged at each read until a
// click replaces it.
int OptionsMenuController::StoredAntiAliasing() {
  const int samples = PlayerPrefs::GetInt(kKitAntiAliasingKey, 0);
  if (samples == 0 || samples == 2 || samples == 4 || samples == 8) return samples;
  LogRefused(kKitAntiAliasingKey, std::to_string(samples), "0");
  return 0;
}

void OptionsMenuController::GetSetAntiAliasing() {
  const int samples = StoredAntiAliasing();
  QualitySettings::SetAntiAliasing(samples);
  SetLabel(AntiAliasingValue, samples == 0 ? "Disabled" : std::to_string(samples) + "X");
}

std::string OptionsMenuController::StoredShadows() {
  const std::string stored = PlayerPrefs::GetString(kKitShadowsKey, "All");
  // The comparison is exact and case-sensitive, so "all" is refused and reads as "All".
  if (stored == "Disable" || stored == "HardOnly" || stored == "All") return stored;
  LogRefused(kKitShadowsKey, "\"" + stored + "\"", "All");
  return "All";
}

void OptionsMenuController::GetSetShadows() {
  const std::string stored = StoredShadows();
  QualitySettings::SetShadows(ShadowOf(stored));
  SetLabel(ShadowsValue, stored == "Disable" ? "Disable" : stored == "HardOnly" ? "Hard" : "Hard & Soft");
}

int OptionsMenuController::StoredVSync() {
  const int vsync = PlayerPrefs::GetInt(kKitVSyncKey, 0);
  if (vsync == 0 || vsync == 1) return vsync;
  LogRefused(kKitVSyncKey, std::to_string(vsync), "0");
  return 0;
}

void OptionsMenuController::GetSetVSync() {
  const int vsync = StoredVSync();
  QualitySettings::SetVSyncCount(vsync);
  SetLabel(VSyncValue, vsync == 1 ? "Enabled" : "Disabled");
}

void OptionsMenuController::RetrieveAllResolutions() {
  for (const engine::Resolution& r : engine::Screen::resolutions()) {
    const std::pair<int, int> size{r.width, r.height};
    // Modes that share width and height are kept once, so a click on the resolution button always
    // moves to a different size. It also keeps a repeated call from adding entries twice.
    if (std::find(AllResolutions.begin(), AllResolutions.end(), size) == AllResolutions.end())
      AllResolutions.push_back(size);
  }
}

void OptionsMenuController::ReadResolution() {
  // What the screen shows now: on a desktop the window, not the monitor's mode, so a first start
  // keeps the window as it is.
  const engine::Resolution current{engine::Screen::width(), engine::Screen::height()};
  width = PlayerPrefs::GetInt("KFPS_Width", current.width);
  height = PlayerPrefs::GetInt("KFPS_Height", current.height);
  const std::pair<int, int> size{width, height};
  const bool supported = std::find(AllResolutions.begin(), AllResolutions.end(), size) != AllResolutions.end();
  // A size is accepted if it is in the list or equals the current one, which lets a window of
  // unlisted size stay. A stored 1000 X 700 that is not listed, on a 1280 X 720 screen, is logged
  // and becomes 1280 X 720.
  if (supported || (width == current.width && height == current.height)) return;
  LogRefused("KFPS_Width x KFPS_Height", std::to_string(width) + " X " + std::to_string(height),
             std::to_string(current.width) + " X " + std::to_string(current.height));
  width = current.width;
  height = current.height;
}

void OptionsMenuController::ShowResolution() {
  SetLabel(ResolutionValue, std::to_string(width) + " X " + std::to_string(height));
}

void OptionsMenuController::ChangeTextureQuality() {
  // Steps from the limit in force rather than the stored one. After 3, (3 + 1) % 4 gives 0, so the
  // label goes from "Low" back to "Ultra".
  const int next = (QualitySettings::masterTextureLimit() + 1) % 4;
  const char* labels[] = {"Ultra", "High", "Medium", "Low"};
  QualitySettings::SetMasterTextureLimit(next);
  PlayerPrefs::SetInt(kKitTextureKey, next);
  SetLabel(TextureQualityValue, labels[next]);
  PlayClickSound();
}

void OptionsMenuController::ChangeAntiAliasing() {
  const int from = StoredAntiAliasing();
  // Doubling alone would never leave 0, and 8 is the highest accepted count, so both ends are
  // handled apart: 0, 2, 4, 8, then 0 again.
  const int next = from == 8 ? 0 : from == 0 ? 2 : from * 2;
  QualitySettings::SetAntiAliasing(next);
  PlayerPrefs::SetInt(kKitAntiAliasingKey, next);
  SetLabel(AntiAliasingValue, next == 0 ? "Disabled" : std::to_string(next) + "X");
  PlayClickSound();
}

void OptionsMenuController::ChangeShadows() {
  const std::string from = StoredShadows();
  // The cycle runs Disable, HardOnly, All and back to Disable. The stored names must stay the ones
  // StoredShadows accepts.
  const std::string next = from == "Disable" ? "HardOnly" : from == "HardOnly" ? "All" : "Disable";
  QualitySettings::SetShadows(ShadowOf(next));
  PlayerPrefs::SetString(kKitShadowsKey, next);
  SetLabel(ShadowsValue, next == "HardOnly" ? "Hard" : next == "All" ? "Hard & Soft" : "Disabled");
  PlayClickSound();
}

void OptionsMenuController::ChangeVSync() {
  const int next = StoredVSync() == 1 ? 0 : 1;
  QualitySettings::SetVSyncCount(next);
  PlayerPrefs::SetInt(kKitVSyncKey, next);
  SetLabel(VSyncValue, next == 1 ? "Enabled" : "Disabled");
  PlayClickSound();
}

void OptionsMenuController::ChangeResolution() {
  const auto it = std::find(AllResolutions.begin(), AllResolutions.end(), std::pair<int, int>{width, height});
  // A size outside the list has no successor, and std::next on the end iterator is undefined, so
  // width and height stay as they are.
  if (it != AllResolutions.end()) {
    // The last size wraps to the first; with a single entry the same size is picked again.
    const auto next = std::next(it) == AllResolutions.end() ? AllResolutions.begin() : std::next(it);
    width = next->first;
    height = next->second;
  }
  ShowResolution();
  PlayClickSound();
}

void OptionsMenuController::SetResolution() {
  // Takes the size picked by ChangeResolution, or the one read at start if none was picked, and
  // stores it for ReadResolution to find next time.
  engine::Screen::SetResolution(width, height, true);
  PlayerPrefs::SetInt("KFPS_Width", width);
  PlayerPrefs::SetInt("KFPS_Height", height);
  PlayClickSound();
}

void OptionsMenuController::PlayClickSound() {
  // The sound comes from a MainMenuController on the same object; without one the click is silent.
  if (MainMenuController* menu = GetComponent<MainMenuController>()) menu->PlayClickSound();
}

}  // namespace Korvane
