#include "engine/prefs/PreferencesSystem.h"

#include "engine/io/AppData.h"

namespace engine {

PreferencesStore& PreferencesSystem::store() {
  if (!opened_) {
    opened_ = true;
    store_.Open(AppData::Root() / kFileName);
  }
  return store_;
}

void PreferencesSystem::OpenAt(const std::filesystem::path& file, const PreferencesStore::Options& options) {
  opened_ = true;
  store_.Open(file, options);
}

void PreferencesSystem::OnApplicationPause(bool paused) {
  // The platform may end a backgrounded app without another word: save on the way out.
  if (paused && opened_) store_.Save();
}

void PreferencesSystem::OnApplicationQuit() {
  if (opened_) store_.Save();
}

}  // namespace engine
