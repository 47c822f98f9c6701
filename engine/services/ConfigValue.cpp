/*
 * Converts the text of a config value to a bool, integer or double on request, with false or zero
 * for text that does not parse, and names dependency states.
 */
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "engine/services/RemoteConfigSdk.h"

namespace engine {

bool ConfigValue::BooleanValue() const {
  std::string t = text_;
  // Case is ignored but spaces are not trimmed: "YES" is true, " yes" is false. The unsigned char
  // parameter keeps tolower defined for bytes above 127.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

int64_t ConfigValue::LongValue() const {
  int64_t v = 0;
  auto r = std::from_chars(text_.data(), text_.data() + text_.size(), v);
  // The whole text must be a number in range: "12" gives 12, while "12px", " 12" and an
  // overflowing value give 0.
  return (r.ec == std::errc() && r.ptr == text_.data() + text_.size()) ? v : 0;
}

double ConfigValue::DoubleValue() const {
  if (text_.empty()) return 0.0;
  char* end = nullptr;
  double v = std::strtod(text_.c_str(), &end);
  // Trailing text gives 0 here too, but strtod skips leading spaces, so " 1.5" reads as 1.5.
  return (end && *end == '\0') ? v : 0.0;
}

const char* DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired: return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    default: return "UnavailableOther";
  }
}

}  // namespace engine
