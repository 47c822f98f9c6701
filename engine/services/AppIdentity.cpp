/*
 * Holds the process-wide package name behind a mutex and replaces it only with a name that passes
 * the format check.
 */
#include "engine/services/AppIdentity.h"

#include <cctype>
#include <mutex>

#include "engine/runtime/Log.h"

namespace engine {

namespace {
std::mutex gMutex;
std::string gName = AppIdentity::kDefaultPackageName;
}  // namespace

std::string AppIdentity::packageName() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gName;
}

bool AppIdentity::IsValidPackageName(const std::string& name) {
  if (name.empty() || name.size() > 255) return false;
  // True while the next character must begin a part. "com.a1" passes with two parts; "app" has too
  // few, "a..b" fails at the second dot, and "com." ends with this still true.
  bool partStart = true;
  int parts = 1;
  for (unsigned char c : name) {
    if (c == '.') {
      if (partStart) return false;
      partStart = true;
      ++parts;
      continue;
    }
    if (partStart ? !std::isalpha(c) : !(std::isalnum(c) || c == '_')) return false;
    partStart = false;
  }
  return !partStart && parts >= 2;
}

bool AppIdentity::SetPackageName(const std::string& name) {
  if (!IsValidPackageName(name)) {
    Log::Error("AppIdentity: '" + name.substr(0, 100) + "' is not a package identifier; keeping '" + packageName() + "'");
    return false;
  }
  // Locked only after the check, because the refusal message calls packageName(), which takes the
  // same non-recursive mutex.
  std::lock_guard<std::mutex> lock(gMutex);
  gName = name;
  return true;
}

std::string AppIdentity::StoreLink(const std::string& name) { return "market://details?id=" + name; }

}  // namespace engine
