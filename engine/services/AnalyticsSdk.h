#pragma once
#include <map>
#include <string>

namespace engine {

using AnalyticsParameters = std::map<std::string, std::string>;

// Analytics events as the game sends them.
class AnalyticsSdk {
 public:
  virtual ~AnalyticsSdk() = default;
  virtual void LogEvent(const std::string& name, const AnalyticsParameters& parameters = {}) = 0;
};

}  // namespace engine
