#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/services/AnalyticsSdk.h"

namespace engine {

struct AnalyticsEvent {
  std::string name;
  AnalyticsParameters parameters;
};

// Keeps the events it is given (tests and the state dump read them) with the real service's
// rules: names of 1 to 40 letters, digits and underscores starting with a letter, at most 25
// parameters with such names and values of at most 100 characters. Other events are dropped
// with a log line.
class SimulatedAnalytics : public AnalyticsSdk {
 public:
  void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) override;
  std::vector<AnalyticsEvent> Events() const;
  static bool IsValidName(const std::string& name);

 private:
  mutable std::mutex mutex_;
  std::vector<AnalyticsEvent> events_;
};

}  // namespace engine
