/*
 * Finds scenes by name, path or build index and loads them at once, at the end of the frame or in
 * the background. SceneManager resolves the request and hands a path to SceneLoader, which keeps
 * one slot for a direct load and a queue for background loads. OnEndOfFrame runs the direct load
 * and advances the front of the queue; OnActivatePendingScene puts a finished background scene in
 * place. The running scene is replaced only after the new one has been built without a fault.
 */
#include "engine/scene/SceneManager.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneFile.h"

namespace engine {

namespace {
// The two lists run in parallel: the same index means the same scene, so they must be changed
// together.
struct BuildListData {
  std::vector<std::string> paths;
  std::vector<std::string> titles;  // empty where an entry has none
  bool loaded = false;
};
BuildListData& buildData() {
  static BuildListData d;
  return d;
}
// Gives "level1" for "scenes/level1.json". The result serves both as the scene's name and as the
// short name that IndexOfName accepts.
std::string StemOf(const std::string& path) {
  std::string s = path.substr(path.find_last_of('/') + 1);
  return s.substr(0, s.rfind('.'));
}
bool ReadSceneText(const std::string& path, std::string& text, std::string& error) {
  return ContentPaths::ReadFileOrAsset(path, text, error);
}
// The budget counts SceneBuilder units, and each object takes three. A file with 1000 objects
// needs 3000 units plus two phase changes, which is 12 frames.
constexpr int kObjectsPerFrame = 256;  // background load budget
}  // namespace

// Reads the list on first use. The result refers to shared data that Reload rewrites, so elements
// must not be held across a reload.
const std::vector<std::string>& BuildList::Paths() {
  BuildListData& d = buildData();
  if (!d.loaded) Reload();
  return d.paths;
}

// Reads build.json completely or not at all. Entries are gathered in local lists and moved in at
// the end, so one bad entry leaves the whole build list empty; a partial list would shift the
// build indices of later scenes.
void BuildList::Reload() {
  BuildListData& d = buildData();
  d.paths.clear();
  d.titles.clear();
  // Set before reading, so a missing or faulty file is reported once and not on every lookup.
  d.loaded = true;
  std::string text, error;
  if (!ContentPaths::ReadText("build.json", text, error)) {
    Log::Warning("Build list: " + error + "; only scene files by path can be loaded");
    return;
  }
  nlohmann::json doc;
  std::string why;
  if (!JsonRead::Parse(text, doc, why)) {
    Log::Error("build.json: " + why + "; the build list is empty");
    return;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error("build.json: expected {\"scenes\": [paths]}; the build list is empty");
    return;
  }
  // An entry is a path, or {"path": ..., "title": ...} for a scene that shows players a name.
  std::vector<std::string> paths, titles;
  for (size_t i = 0; i < doc["scenes"].size(); ++i) {
    const nlohmann::json& entry = doc["scenes"][i];
    const std::string where = "build.json: scenes[" + std::to_string(i) + "]: ";
    std::string path, title, why;
    if (entry.is_object()) {
      if (!entry.contains("path") || !JsonRead::Get(entry["path"], path, why)) {
        Log::Error(where + "path: " + (why.empty() ? "missing" : why) + "; the build list is empty");
        return;
      }
      if (!JsonRead::Optional(entry, "title", title, why)) {
        Log::Error(where + "title: " + why + "; the build list is empty");
        return;
      }
    } else if (!JsonRead::Get(entry, path, why)) {
      Log::Error(where + why + "; the build list is empty");
      return;
    }
    if (path.empty()) {
      Log::Error(where + "expected a scene path; the build list is empty");
      return;
    }
    paths.push_back(std::move(path));
    titles.push_back(std::move(title));
  }
  d.paths = std::move(paths);
  d.titles = std::move(titles);
}

// Accepts the short name or the full listed path; the first match wins. If "a/intro.json" and
// "b/intro.json" are both listed in that order, "intro" means the first, and the second needs its
// full path.
int BuildList::IndexOfName(const std::string& name) {
  const auto& p = Paths();
  for (size_t i = 0; i < p.size(); ++i)
    if (StemOf(p[i]) == name || p[i] == name) return static_cast<int>(i);
  return -1;
}

std::string BuildList::NameOf(int index) {
  const auto& p = Paths();
  return index >= 0 && index < static_cast<int>(p.size()) ? StemOf(p[static_cast<size_t>(index)]) : std::string();
}

std::string BuildList::TitleOf(int index) {
  // Called only for its effect of loading the list on first use; the titles are then read
  // directly.
  Paths();
  const BuildListData& d = buildData();
  if (index < 0 || index >= static_cast<int>(d.titles.size())) return std::string();
  const std::string& title = d.titles[static_cast<size_t>(index)];
  return title.empty() ? NameOf(index) : title;
}

// The build list has priority. Other text is taken as a path if it has a slash or ends in ".json",
// and buildIndex then stays -1. Whether the file exists is not checked here; a missing one fails
// when it is read.
bool SceneManager::Resolve(const std::string& nameOrPath, std::string& path, int& buildIndex, std::string& error) {
  buildIndex = BuildList::IndexOfName(nameOrPath);
  if (buildIndex >= 0) {
    path = BuildList::Paths()[static_cast<size_t>(buildIndex)];
    return true;
  }
  if (nameOrPath.find('/') != std::string::npos || (nameOrPath.size() > 5 && nameOrPath.ends_with(".json"))) {
    path = nameOrPath;
    return true;
  }
  error = "no scene named \"" + nameOrPath + "\" in the build list";
  return false;
}

SceneLoader::SceneLoader() = default;
SceneLoader::~SceneLoader() = default;

// The last step of both direct and background loads. The scene gets its index, path and name
// before ownership passes to the runtime.
void SceneLoader::Activate(std::unique_ptr<Scene> scene, int buildIndex, const std::string& path) {
  scene->buildIndex = buildIndex;
  scene->path = path;
  scene->name = StemOf(path);
  Runtime::Get().ReplaceActiveScene(std::move(scene));
}

// Reads and builds the whole scene in this call and activates it only if that worked, so a failure
// leaves the running scene in place.
bool SceneLoader::LoadNow(const std::string& path, int buildIndex, std::string& error) {
  auto start = std::chrono::steady_clock::now();
  Log::Info("Loading scene " + path);
  std::string text;
  if (!ReadSceneText(path, text, error)) return false;
  auto scene = std::make_unique<Scene>(StemOf(path));
  SceneBuilder builder(path, *scene);
  if (!builder.BuildAll(text)) {
    error = builder.error();
    return false;
  }
  // Counted now, because the pointer is empty once the scene has been moved into Activate.
  size_t count = scene->objectCount();
  Activate(std::move(scene), buildIndex, path);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  Log::Info("Scene " + StemOf(path) + " loaded: " + std::to_string(count) + " objects in " +
            std::to_string(static_cast<int>(ms)) + " ms");
  return true;
}

// Only notes the request. There is a single slot, so a second request before the end of the frame
// replaces the first.
void SceneLoader::RequestLoad(const std::string& path, int buildIndex) {
  hasDirect_ = true;
  directPath_ = path;
  directIndex_ = buildIndex;
}

// Appends to the queue, which is worked through in order. Caller and queue share the operation, so
// the caller can still read the result after the entry has been removed.
std::shared_ptr<AsyncOperation> SceneLoader::RequestAsync(const std::string& path, int buildIndex) {
  Async a;
  a.op = std::make_shared<AsyncOperation>();
  a.path = path;
  a.buildIndex = buildIndex;
  async_.push_back(std::move(a));
  return async_.back().op;
}

// Looks only at the front entry. While that one is unfinished or its allowSceneActivation is
// false, the loads behind it wait too.
void SceneLoader::OnActivatePendingScene() {
  if (async_.empty()) return;
  Async& a = async_.front();
  if (!a.builder || !a.builder->done() || !a.op->allowSceneActivation) return;
  // Moved into a local because pop_front destroys the queue slot; the reference a must not be used
  // after that.
  Async finished = std::move(a);
  async_.pop_front();
  size_t count = finished.scene->objectCount();
  Activate(std::move(finished.scene), finished.buildIndex, finished.path);
  finished.op->progress_ = 1.0f;
  finished.op->done_ = true;
  Log::Info("Scene " + StemOf(finished.path) + " loaded in the background: " + std::to_string(count) + " objects");
}

void SceneLoader::OnEndOfFrame() {
  if (hasDirect_) {
    // Cleared before loading, so a request made while this load runs stays set for the next frame.
    hasDirect_ = false;
    std::string error;
    if (!LoadNow(directPath_, directIndex_, error))
      Log::Error("Scene load failed: " + error + "; the current scene keeps running");
  }
  // One background build advances a slice per frame.
  if (async_.empty()) return;
  // The reference is valid only until pop_front, so each failure branch returns right after
  // removing the entry.
  Async& a = async_.front();
  if (!a.started) {
    a.started = true;
    Log::Info("Loading scene " + a.path + " in the background");
    std::string text, error;
    a.scene = std::make_unique<Scene>(StemOf(a.path));
    a.builder = std::make_unique<SceneBuilder>(a.path, *a.scene);
    if (!ReadSceneText(a.path, text, error) || !a.builder->Begin(text)) {
      // A read failure has already filled error. If the text was read but Begin refused it, error
      // is still empty and the message is in the builder.
      if (error.empty()) error = a.builder->error();
      a.op->failed_ = true;
      a.op->done_ = true;
      a.op->error_ = error;
      Log::Error("Scene load failed: " + error + "; the current scene keeps running");
      async_.pop_front();
      return;
    }
  }
  // The scene is built and waits for OnActivatePendingScene; the next entry does not start before
  // this one leaves the queue.
  if (a.builder->done()) return;
  if (!a.builder->Step(kObjectsPerFrame)) {
    // The message is copied to the operation and logged before pop_front, which destroys the
    // builder that owns it.
    a.op->failed_ = true;
    a.op->done_ = true;
    a.op->error_ = a.builder->error();
    Log::Error("Scene load failed: " + a.builder->error() + "; the current scene keeps running");
    async_.pop_front();
    return;
  }
  // Building fills the first 0.9 and activation sets 1. LoadingScreen divides by the same 0.9, so
  // the two values have to change together.
  a.op->progress_ = 0.9f * a.builder->progress();
}

// Does not switch scenes itself: the load runs at the end of the frame, so the caller's code goes
// on in the current scene. A name that cannot be resolved is logged and changes nothing.
void SceneManager::LoadScene(const std::string& nameOrPath) {
  std::string path, error;
  int index = -1;
  if (!Resolve(nameOrPath, path, index, error)) {
    Log::Error("Scene load failed: " + error + "; the current scene keeps running");
    return;
  }
  Runtime::Get().System<SceneLoader>().RequestLoad(path, index);
}

void SceneManager::LoadScene(int buildIndex) {
  std::string name = BuildList::NameOf(buildIndex);
  // NameOf returns an empty name for an index out of range, so this test also keeps the later
  // lookup in Paths within bounds.
  if (name.empty()) {
    Log::Error("Scene load failed: no scene with build index " + std::to_string(buildIndex) +
               "; the current scene keeps running");
    return;
  }
  Runtime::Get().System<SceneLoader>().RequestLoad(BuildList::Paths()[static_cast<size_t>(buildIndex)], buildIndex);
}

// Never returns null: if the name cannot be resolved, the caller gets an operation that is already
// failed and done, with the error text in it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& nameOrPath) {
  std::string path, error;
  int index = -1;
  if (!Resolve(nameOrPath, path, index, error)) {
    Log::Error("Scene load failed: " + error + "; the current scene keeps running");
    auto op = std::make_shared<AsyncOperation>();
    op->failed_ = op->done_ = true;
    op->error_ = error;
    return op;
  }
  return Runtime::Get().System<SceneLoader>().RequestAsync(path, index);
}

// Treats a bad index as the overload above treats a bad name, with a failed operation instead of
// null.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  std::string name = BuildList::NameOf(buildIndex);
  if (name.empty()) {
    Log::Error("Scene load failed: no scene with build index " + std::to_string(buildIndex) +
               "; the current scene keeps running");
    auto op = std::make_shared<AsyncOperation>();
    op->failed_ = op->done_ = true;
    op->error_ = "no scene with build index " + std::to_string(buildIndex);
    return op;
  }
  return Runtime::Get().System<SceneLoader>().RequestAsync(BuildList::Paths()[static_cast<size_t>(buildIndex)],
                                                            buildIndex);
}

// Loads inside the call, so on success the active scene has already been replaced when this
// returns. On failure the error is logged and also copied to errorOut if the caller passed one.
bool SceneManager::LoadSceneNow(const std::string& nameOrPath, std::string* errorOut) {
  std::string path, error;
  int index = -1;
  // The load is skipped when resolving fails, so error holds the message of whichever step went
  // wrong.
  bool ok = Resolve(nameOrPath, path, index, error) && Runtime::Get().System<SceneLoader>().LoadNow(path, index, error);
  if (!ok) {
    Log::Error("Scene load failed: " + error + "; the current scene keeps running");
    if (errorOut) *errorOut = error;
  }
  return ok;
}

Scene& SceneManager::GetActiveScene() { return Runtime::Get().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList::Paths().size()); }

}  // namespace engine
