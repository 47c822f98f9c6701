#pragma once
#include <string>

namespace engine {

// The running app's package identifier (a deployment setting on the desktop) and the store link
// built from an identifier.
class AppIdentity {
 public:
  static constexpr const char* kDefaultPackageName = "com.studio.shooter";
  static std::string packageName();
  // Refused (with a log line) unless it looks like a package name: dot-separated parts of
  // letters, digits and underscores, each starting with a letter.
  static bool SetPackageName(const std::string& name);
  static bool IsValidPackageName(const std::string& name);
  // "market://details?id=" + the identifier.
  static std::string StoreLink(const std::string& packageName);
};

}  // namespace engine
