/*
 * Checks each event against the naming and size rules and keeps the accepted ones in memory behind
 * a mutex; an event is kept whole or dropped whole.
 */
#include "engine/services/SimulatedAnalytics.h"

#include <cctype>

#include "engine/runtime/Log.h"

namespace engine {

bool SimulatedAnalytics::IsValidName(const std::string& name) {
  // The cast is needed because std::isalpha is undefined for negative char values.
  if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
  for (unsigned char c : name)
    if (!std::isalnum(c) && c != '_') return false;
  return true;
}

void SimulatedAnalytics::LogEvent(const std::string& name, const AnalyticsParameters& parameters) {
  bool ok = IsValidName(name) && parameters.size() <= 25;
  for (const auto& [key, value] : parameters) ok = ok && IsValidName(key) && value.size() <= 100;
  if (!ok) {
    // An invalid name is not echoed, so its raw text stays out of the log.
    Log::Warning("Analytics: event '" + (IsValidName(name) ? name : std::string("(invalid name)")) +
                 "' breaks the naming or size rules; it is dropped");
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  events_.push_back({name, parameters});
}

std::vector<AnalyticsEvent> SimulatedAnalytics::Events() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return events_;
}

}  // namespace engine
