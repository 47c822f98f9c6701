/*
 * Simulates remote configuration from a JSON document read from a URL or a file. Data passes
 * through three maps: Fetch() fills fetched_, activation copies it to active_, and GetValue()
 * looks in active_ before defaults_. The work is posted to one callback thread, which also ends
 * the tasks, while the gate's mutex guards the maps and the fetch state shared with readers on
 * other threads. Callers that need new defaults or newly activated values must wait for the task
 * before they read.
 */
#include "engine/services/SimulatedRemoteConfig.h"

#include <nlohmann/json.hpp>

#include "engine/io/FileIO.h"
#include "engine/io/JsonRead.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Log.h"

namespace engine {

namespace {
// Both limits are compared with std::string::size(), so they count bytes; a key of 256 passes and
// one of 257 is refused.
constexpr size_t kMaxKeyLength = 256;
constexpr size_t kMaxValueLength = 64 * 1024;
}  // namespace

SimulatedRemoteConfig::SimulatedRemoteConfig(SimulatedRemoteConfigSettings settings)
    : settings_(std::move(settings)),
      gate_(std::make_shared<CallbackGate>()),
      rng_(settings_.seed),
      thread_(std::make_unique<CallbackThread>()) {}

SimulatedRemoteConfig::~SimulatedRemoteConfig() {
  // Closing first makes work that still runs cancel its task instead of touching state. The thread
  // then goes while the members its work reads still exist.
  gate_->Close();
  thread_.reset();
}

template <class T, class F>
void SimulatedRemoteConfig::Resolve(float delay, ServiceTask<T> task, F compute) {
  // State changes under the gate; the task ends outside it, so continuations never hold it.
  auto gate = gate_;
  thread_->Post(delay, [gate, task, compute] {
    T value{};
    if (gate->Run([&] { value = compute(); }))
      task.SetResult(std::move(value));
    else
      task.SetCanceled();
  });
}

ServiceTask<DependencyStatus> SimulatedRemoteConfig::CheckAndFixDependencies() {
  ServiceTask<DependencyStatus> task;
  const DependencyStatus status = settings_.dependencyStatus;
  Resolve(settings_.delaySeconds, task, [status] { return status; });
  return task;
}

ServiceAction SimulatedRemoteConfig::SetDefaults(const ConfigDefaults& defaults) {
  ServiceAction task;
  // The new defaults replace the whole old set, and of duplicate keys the last one wins.
  std::map<std::string, std::string> texts;
  for (const auto& [key, value] : defaults) {
    // A double goes through the JSON writer because std::to_string keeps six decimals and would
    // turn 0.0000001 into "0.000000".
    if (const bool* b = std::get_if<bool>(&value))
      texts[key] = *b ? "true" : "false";
    else if (const int64_t* i = std::get_if<int64_t>(&value))
      texts[key] = std::to_string(*i);
    else if (const double* d = std::get_if<double>(&value))
      texts[key] = nlohmann::json(*d).dump();
    else
      texts[key] = std::get<std::string>(value);
  }
  Resolve(0.0f, task, [this, texts] {
    defaults_ = texts;
    return std::monostate{};
  });
  return task;
}

bool SimulatedRemoteConfig::ParseDocument(const std::string& text, std::map<std::string, std::string>& values,
                                          std::string& error) {
  values.clear();
  nlohmann::json doc;
  if (!JsonRead::Parse(text, doc, error)) {
    error = "the document is " + error;
    return false;
  }
  if (!doc.is_object()) {
    error = "the document is not a JSON object";
    return false;
  }
  // One value the service could not hold refuses the document: a fetch keeps all of it or none.
  std::map<std::string, std::string> read;
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const auto& v = it.value();
    std::string t;
    if (v.is_boolean())
      t = v.get<bool>() ? "true" : "false";
    else if (v.is_number())
      t = v.dump();
    else if (!JsonRead::Get(v, t, error)) {
      error = "\"" + it.key() + "\": expected true or false, a number or a string, got " + JsonRead::KindOf(v);
      return false;
    }
    if (it.key().empty() || it.key().size() > kMaxKeyLength) {
      // The key is cut to 40 characters in the message, as this branch also takes overlong ones.
      error = "\"" + it.key().substr(0, 40) + "\": a key needs 1 to " + std::to_string(kMaxKeyLength) + " characters";
      return false;
    }
    if (t.size() > kMaxValueLength) {
      error = "\"" + it.key() + "\": the value is longer than " + std::to_string(kMaxValueLength) + " characters";
      return false;
    }
    read[it.key()] = std::move(t);
  }
  values = std::move(read);
  return true;
}

bool SimulatedRemoteConfig::ReadSource(std::map<std::string, std::string>& values, std::string& error) const {
  std::string text;
  // The URL wins when both sources are set.
  if (!settings_.sourceUrl.empty()) {
    HttpOptions options;
    options.maxBodyBytes = settings_.maxDocumentBytes;
    options.timeoutSeconds = 10.0f;  // the SDK's thread (and its shutdown) waits this long at most
    HttpResponse r = HttpClient::GetBlocking(settings_.sourceUrl, options);
    if (!r.error.empty()) {
      error = "download failed: " + r.error;
      return false;
    }
    text.assign(r.body.begin(), r.body.end());
  } else if (!settings_.sourceFile.empty()) {
    FileResult r = FileIO::ReadText(settings_.sourceFile, text, settings_.maxDocumentBytes);
    if (!r) {
      error = r.error;
      return false;
    }
  } else {
    error = "no source URL or file is configured";
    return false;
  }
  if (ParseDocument(text, values, error)) return true;
  // Fetch() logs this text, so the URL passes through Redacted first.
  error = (settings_.sourceUrl.empty() ? settings_.sourceFile : CurlTransfer::Redacted(settings_.sourceUrl)) + ": " + error;
  return false;
}

ServiceAction SimulatedRemoteConfig::Fetch(std::chrono::seconds cacheExpiration) {
  ServiceAction task;
  {
    // Set before the work is posted, so that Pending cannot overwrite the outcome this fetch
    // records on the SDK thread.
    std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
    info_.lastFetchStatus = LastFetchStatus::Pending;
  }
  auto gate = gate_;
  // The destructor joins the thread, so `this` outlives the download; the download itself runs
  // outside the gate so that reads on the main thread never wait for the network.
  thread_->Post(settings_.delaySeconds, [this, gate, task, cacheExpiration] {
    enum class Step { Cached, Throttled, Failed, Download } step = Step::Download;
    if (!gate->Run([&] {
          // The order matters: a fresh cache answers even when throttling is on, and the random
          // draw is made only if neither applies. With an expiration of 3600 seconds and a success
          // 600 seconds ago, nothing is downloaded and fetchTime stays; with 0, no age is small
          // enough and the cache is passed over.
          if (everFetched_ && std::chrono::steady_clock::now() - lastSuccess_ < cacheExpiration) {
            info_.lastFetchStatus = LastFetchStatus::Success;
            step = Step::Cached;
          } else if (settings_.throttled) {
            step = Step::Throttled;
          } else if (std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < settings_.failureRate) {
            step = Step::Failed;
          }
        }))
      return task.SetCanceled();
    if (step == Step::Cached) return task.SetResult({});
    std::map<std::string, std::string> values;
    std::string error = step == Step::Throttled ? "throttled" : "simulated server error";
    const bool read = step == Step::Download && ReadSource(values, error);
    // The gate is asked a second time because the SDK may have been closed during the download;
    // the task is then canceled and the values are dropped.
    if (!gate->Run([&] {
          if (read) {
            fetched_ = std::move(values);
            fetchedIsNew_ = true;
            everFetched_ = true;
            lastSuccess_ = std::chrono::steady_clock::now();
            info_.lastFetchStatus = LastFetchStatus::Success;
            info_.fetchTime = std::chrono::system_clock::now();
            return;
          }
          // fetched_ and fetchedIsNew_ are left alone, so an earlier fetch not yet activated can
          // still be activated.
          info_.lastFetchStatus = LastFetchStatus::Failure;
          info_.lastFetchFailureReason = step == Step::Throttled ? FetchFailureReason::Throttled : FetchFailureReason::Error;
          if (step == Step::Throttled)
            info_.throttledEndTime = std::chrono::system_clock::now() +
                                     std::chrono::seconds(static_cast<int64_t>(settings_.throttleSeconds));
        }))
      return task.SetCanceled();
    if (read) return task.SetResult({});
    Log::Warning("Simulated remote config: fetch failed: " + error + "; the active values stay");
    task.SetError(error);
  });
  return task;
}

// Must run inside the gate. The new set replaces the old one whole, so a key missing from it falls
// back to its default. If a fetch brought the same values again, the flag is cleared and the
// result is false.
bool SimulatedRemoteConfig::ActivateNow() {
  if (!fetchedIsNew_) return false;
  fetchedIsNew_ = false;
  const bool changed = active_ != fetched_;
  active_ = fetched_;
  return changed;
}

ServiceTask<bool> SimulatedRemoteConfig::Activate() {
  ServiceTask<bool> task;
  Resolve(0.0f, task, [this] { return ActivateNow(); });
  return task;
}

ServiceTask<bool> SimulatedRemoteConfig::FetchAndActivate() {
  ServiceTask<bool> result;
  // Zero passes over the cache. If this fetch fails, nothing is activated and its error becomes
  // the result's error.
  ServiceAction fetch = Fetch(std::chrono::seconds(0));
  auto gate = gate_;
  fetch.ContinueWith([this, gate, result](const ServiceAction& done) {
    // Runs on the SDK thread as the fetch ends; a closed gate means the SDK is gone.
    if (!done.isCompleted()) return done.isCanceled() ? result.SetCanceled() : result.SetError(done.error());
    bool changed = false;
    if (gate->Run([&] { changed = ActivateNow(); }))
      result.SetResult(changed);
    else
      result.SetCanceled();
  });
  return result;
}

ConfigInfo SimulatedRemoteConfig::Info() const {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  return info_;
}

ConfigValue SimulatedRemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  // With default "1" and fetched "2", a key reads "1" as DefaultValue until activation and "2" as
  // RemoteValue after it. An unknown key gives empty text as StaticValue, which reads as false or
  // 0.
  if (auto it = active_.find(key); it != active_.end()) return {it->second, ValueSource::RemoteValue};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, ValueSource::DefaultValue};
  return {};
}

std::vector<std::string> SimulatedRemoteConfig::Keys() const {
  std::lock_guard<std::recursive_mutex> lock(gate_->mutex());
  // The map lists a key found in both sets once and puts the result in sorted order.
  std::map<std::string, bool> all;
  for (const auto& [k, v] : defaults_) all[k] = true;
  for (const auto& [k, v] : active_) all[k] = true;
  std::vector<std::string> keys;
  for (const auto& [k, v] : all) keys.push_back(k);
  return keys;
}

}  // namespace engine
