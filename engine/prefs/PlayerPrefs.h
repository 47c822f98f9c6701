#pragma once
#include <string>

namespace engine {

// What game code calls, on the main thread: the current runtime's preferences store (see
// PreferencesStore for the guarantees). Without a runtime nothing is stored and reads yield the
// default, with a log line.
class PlayerPrefs {
 public:
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static void SetFloat(const std::string& key, float value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = std::string());
  static void SetString(const std::string& key, const std::string& value);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes every pending change to disk now (one synced transaction).
  static void Save();
};

}  // namespace engine
