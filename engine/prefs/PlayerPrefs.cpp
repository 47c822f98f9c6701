/*
 * Forwards static preference calls to the store owned by the current runtime's PreferencesSystem.
 * Every call looks the store up afresh through Store, so nothing is cached here and a change of
 * runtime takes effect at the next call. Without a runtime, writes do nothing and reads fall back
 * to the caller's default.
 */
#include "engine/prefs/PlayerPrefs.h"

#include "engine/prefs/PreferencesSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// Returns null after logging when there is no current runtime, so each caller must test the
// result. The operation and key are used only for the log line.
PreferencesStore* Store(const char* operation, const std::string& key) {
  if (Runtime* rt = Runtime::Current()) return &rt->System<PreferencesSystem>().store();
  Log::Error(std::string("PlayerPrefs.") + operation + "(\"" + key +
             "\") called without an engine runtime; nothing is stored and reads give the default");
  return nullptr;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  PreferencesStore* s = Store("GetInt", key);
  return s ? s->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  if (PreferencesStore* s = Store("SetInt", key)) s->SetInt(key, value);
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  PreferencesStore* s = Store("GetFloat", key);
  return s ? s->GetFloat(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetFloat(const std::string& key, float value) {
  if (PreferencesStore* s = Store("SetFloat", key)) s->SetFloat(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  PreferencesStore* s = Store("GetString", key);
  return s ? s->GetString(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  if (PreferencesStore* s = Store("SetString", key)) s->SetString(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
  PreferencesStore* s = Store("HasKey", key);
  // Without a store a key counts as absent, matching the getters' use of the default.
  return s && s->HasKey(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  if (PreferencesStore* s = Store("DeleteKey", key)) s->DeleteKey(key);
}

void PlayerPrefs::DeleteAll() {
  // There is no single key to name, so the log line shows empty quotes.
  if (PreferencesStore* s = Store("DeleteAll", "")) s->DeleteAll();
}

void PlayerPrefs::Save() {
  if (PreferencesStore* s = Store("Save", "")) s->Save();
}

}  // namespace engine
