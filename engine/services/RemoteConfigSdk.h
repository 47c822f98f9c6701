#pragma once
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/services/ServiceTask.h"

namespace engine {

// The SDK's readiness; Available (0) means it can be used, UnavailableOther (7) is the catch-all.
enum class DependencyStatus {
  Available = 0,
  UnavailableDisabled = 1,
  UnavailableInvalid = 2,
  UnavailableMissing = 3,
  UnavailablePermission = 4,
  UnavailableUpdaterequired = 5,
  UnavailableUpdating = 6,
  UnavailableOther = 7,
};
const char* DependencyStatusName(DependencyStatus status);

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigInfo {
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
  std::chrono::system_clock::time_point fetchTime{};
  std::chrono::system_clock::time_point throttledEndTime{};
};

// A configuration value as text, read in the type the caller wants.
class ConfigValue {
 public:
  ConfigValue() = default;
  ConfigValue(std::string text, ValueSource source) : text_(std::move(text)), source_(source) {}
  // "1", "true", "t", "yes", "y", "on" (any case) are true; everything else is false.
  bool BooleanValue() const;
  const std::string& StringValue() const { return text_; }
  int64_t LongValue() const;  // 0 when the text is not a whole number
  double DoubleValue() const;  // 0 when the text is not a number
  ValueSource source() const { return source_; }

 private:
  std::string text_;
  ValueSource source_ = ValueSource::StaticValue;
};

using ConfigDefault = std::variant<bool, int64_t, double, std::string>;
using ConfigDefaults = std::vector<std::pair<std::string, ConfigDefault>>;

// The remote configuration SDK: defaults, a fetch of the published values, activation, typed
// reads. Tasks end on the SDK's thread; continuations that touch game state use
// ContinueWithOnMainThread (with the object they work on as owner).
class RemoteConfigSdk {
 public:
  virtual ~RemoteConfigSdk() = default;
  virtual ServiceTask<DependencyStatus> CheckAndFixDependencies() = 0;
  virtual ServiceAction SetDefaults(const ConfigDefaults& defaults) = 0;
  // A fetch younger than `cacheExpiration` is not repeated; zero always asks the source.
  virtual ServiceAction Fetch(std::chrono::seconds cacheExpiration) = 0;
  // Makes the fetched values the active ones; true when that changed anything.
  virtual ServiceTask<bool> Activate() = 0;
  virtual ServiceTask<bool> FetchAndActivate() = 0;
  virtual ConfigInfo Info() const = 0;
  virtual ConfigValue GetValue(const std::string& key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace engine
