#pragma once
#include "engine/prefs/PreferencesStore.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

// The runtime's preferences store: opened from the app data folder on first use, saved when the
// application goes to the background or quits, and saved and closed with the runtime.
class PreferencesSystem : public RuntimeSystem {
 public:
  static constexpr const char* kFileName = "preferences.db";

  ~PreferencesSystem() override = default;
  PreferencesStore& store();
  // Uses another file than the data folder's (tests, tools). Saves the current one first.
  void OpenAt(const std::filesystem::path& file, const PreferencesStore::Options& options = {});

  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  PreferencesStore store_;
  bool opened_ = false;
};

}  // namespace engine
