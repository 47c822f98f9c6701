#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "engine/services/CallbackGate.h"
#include "engine/services/CallbackThread.h"
#include "engine/services/RemoteConfigSdk.h"

namespace engine {

struct SimulatedRemoteConfigSettings {
  // Where the published values are: a JSON object of key to boolean, number or string, read
  // from the URL (over HTTP(S), with the client's checks and limits) or else from the file.
  std::string sourceUrl;
  std::string sourceFile;
  size_t maxDocumentBytes = 256u * 1024u;
  DependencyStatus dependencyStatus = DependencyStatus::Available;
  float delaySeconds = 0.2f;
  float failureRate = 0.0f;  // share of fetches that fail as a server error would
  bool throttled = false;    // every fetch is refused as throttled
  float throttleSeconds = 3600.0f;
  uint32_t seed = 1;
};

// A remote configuration SDK that behaves like the real one, with its published values in a
// JSON document. Tasks end on the simulation's own thread after the configured delay.
class SimulatedRemoteConfig : public RemoteConfigSdk {
 public:
  explicit SimulatedRemoteConfig(SimulatedRemoteConfigSettings settings = {});
  ~SimulatedRemoteConfig() override;

  ServiceTask<DependencyStatus> CheckAndFixDependencies() override;
  ServiceAction SetDefaults(const ConfigDefaults& defaults) override;
  ServiceAction Fetch(std::chrono::seconds cacheExpiration) override;
  ServiceTask<bool> Activate() override;
  ServiceTask<bool> FetchAndActivate() override;
  ConfigInfo Info() const override;
  ConfigValue GetValue(const std::string& key) const override;
  std::vector<std::string> Keys() const override;

  // Reads a document as the fetch does: the values, or false with `error` set.
  static bool ParseDocument(const std::string& text, std::map<std::string, std::string>& values, std::string& error);

 private:
  template <class T, class F>
  void Resolve(float delay, ServiceTask<T> task, F compute);
  bool ReadSource(std::map<std::string, std::string>& values, std::string& error) const;
  bool ActivateNow();

  const SimulatedRemoteConfigSettings settings_;
  std::shared_ptr<CallbackGate> gate_;  // guards the state below
  std::map<std::string, std::string> defaults_, fetched_, active_;
  bool fetchedIsNew_ = false;
  ConfigInfo info_;
  std::chrono::steady_clock::time_point lastSuccess_{};
  bool everFetched_ = false;
  std::mt19937 rng_;
  std::unique_ptr<CallbackThread> thread_;  // last: stops first
};

}  // namespace engine
