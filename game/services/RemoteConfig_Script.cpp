/*
 * Runs a chain of asynchronous steps, each started from the one before: dependency check,
 * defaults, fetch, activation, then the copy into PlayerPrefs. Unavailable dependencies, or a
 * fetch that is not reported as successful, end the chain before anything is written, so the
 * preferences keep their earlier values. The continuations run on the main thread and hold a Ref
 * to the component, which they test first because it may be gone by the time a service answers.
 */
#include "game/services/RemoteConfig_Script.h"

#include <ctime>
#include <exception>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/services/Services.h"

ENGINE_REGISTER(RemoteConfig_Script) {}

using engine::Log;

// Formats in UTC, so the result does not depend on the device's time zone. A text such as
// "2024-01-02 03:04:05 UTC" takes 23 characters and a terminator, which fits the 32-byte buffer.
static std::string TimeText(std::chrono::system_clock::time_point t) {
  const std::time_t c = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&c, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &tm);
  return text;
}

void RemoteConfig_Script::Start() {
  const engine::Ref<RemoteConfig_Script> self(this);
  try {
    engine::Services::Get().remoteConfig().CheckAndFixDependencies().ContinueWithOnMainThread(
        self, [self](const engine::ServiceTask<engine::DependencyStatus>& task) {
          RemoteConfig_Script* rc = self.Get();
          if (!rc) return;
          rc->dependencyStatus = task.result();
          if (rc->dependencyStatus == engine::DependencyStatus::Available)
            rc->InitializeRemoteConfig();
          else
            Log::Error(std::string("Could not resolve all remote config dependencies: ") +
                       engine::DependencyStatusName(rc->dependencyStatus));
        });
  } catch (const std::exception&) {
    // No remote configuration this start; the stored switches stay.
  }
}

void RemoteConfig_Script::InitializeRemoteConfig() {
  // IsGPBanner is a string because it has three settings, "0" to "2", while the others are plain
  // on/off values. The types must match the getters DisplayData uses, and the keys must match its
  // spelling, including the lower-case L that starts "lsRewarded".
  const engine::ConfigDefaults defaults = {{"IsGPBanner", std::string("0")},
                                           {"IsMMBanner", true},
                                           {"IsBigBanner", true},
                                           {"IsInterstitial", true},
                                           {"lsRewarded", true}};
  engine::Services::Get().remoteConfig().SetDefaults(defaults);
  Log::Error("RemoteConfig configured and ready!");
  FetchDataAsync();
}

void RemoteConfig_Script::FetchDataAsync() {
  Log::Error("Fetching data...");
  const engine::Ref<RemoteConfig_Script> self(this);
  engine::Services::Get().remoteConfig().Fetch(std::chrono::seconds(0)).ContinueWithOnMainThread(
      self, [self](const engine::ServiceAction& task) {
        if (RemoteConfig_Script* rc = self.Get()) rc->FetchComplete(task);
      });
}

void RemoteConfig_Script::FetchComplete(const engine::ServiceAction& task) {
  if (task.isCanceled())
    Log::Error("Fetch canceled.");
  else if (task.isFaulted())
    Log::Error("Fetch encountered an error.");
  else if (task.isCompleted())
    Log::Error("Fetch completed successfully!");
  // The task's state above is only logged. What happens next depends on the status the service
  // itself reports.
  auto& config = engine::Services::Get().remoteConfig();
  const engine::ConfigInfo info = config.Info();
  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success: {
      // The values are copied once the fetched ones are active: read before that, they would be
      // the defaults, and the switches could never turn an ad kind off.
      const engine::Ref<RemoteConfig_Script> self(this);
      config.Activate().ContinueWithOnMainThread(self, [self](const engine::ServiceTask<bool>&) {
        if (RemoteConfig_Script* rc = self.Get()) rc->DisplayData();
      });
      Log::Error("Remote data loaded and ready (last fetch time " + TimeText(info.fetchTime) + ").");
      break;
    }
    case engine::LastFetchStatus::Failure:
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
        Log::Error("Fetch throttled until " + TimeText(info.throttledEndTime));
      else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error)
        Log::Error("Fetch failed for unknown reason");
      break;
    case engine::LastFetchStatus::Pending:
      Log::Error("Latest Fetch call still pending.");
      break;
  }
}

void RemoteConfig_Script::DisplayData() {
  auto& config = engine::Services::Get().remoteConfig();
  // Each switch is stored as 1 or 0 under the same key it has in the remote configuration.
  for (const char* key : {"IsMMBanner", "IsBigBanner", "IsInterstitial", "lsRewarded"})
    engine::PlayerPrefs::SetInt(key, config.GetValue(key).BooleanValue() ? 1 : 0);
  const std::string banner = config.GetValue("IsGPBanner").StringValue();
  // Only these three one-character texts are accepted, so the subtraction gives 0, 1 or 2: '2' -
  // '0' is 2. Any other text, an empty one included, leaves the stored number as it was.
  if (banner == "0" || banner == "1" || banner == "2") engine::PlayerPrefs::SetInt("IsGPBanner", banner[0] - '0');
}
