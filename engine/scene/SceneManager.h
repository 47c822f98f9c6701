#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Scene.h"
#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class SceneBuilder;

// A background scene load: progress runs to 0.9 while the file is built; with activation held
// it waits there, and reaches 1 (isDone) once the scene has replaced the active one.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  const std::string& error() const { return error_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneLoader;
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool failed_ = false;
  std::string error_;
};

// The scenes of the build, by index, from content/build.json: {"scenes": ["scenes/MainMenu.json", ...]}.
class BuildList {
 public:
  static const std::vector<std::string>& Paths();
  static int IndexOfName(const std::string& name);  // -1 when not in the build
  static std::string NameOf(int index);
  // The name players see for the scene (the build list's "title"); the scene name when it has none.
  static std::string TitleOf(int index);
  static void Reload();
};

// The per-runtime loader behind SceneManager.
class SceneLoader : public RuntimeSystem {
 public:
  SceneLoader();
  ~SceneLoader() override;
  void OnActivatePendingScene() override;
  void OnEndOfFrame() override;

  void RequestLoad(const std::string& pathOrName, int buildIndex);
  std::shared_ptr<AsyncOperation> RequestAsync(const std::string& pathOrName, int buildIndex);
  bool LoadNow(const std::string& pathOrName, int buildIndex, std::string& error);
  bool hasPendingLoad() const { return hasDirect_; }

 private:
  struct Async {
    std::shared_ptr<AsyncOperation> op;
    std::string path;
    int buildIndex = -1;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<SceneBuilder> builder;
    bool started = false;
  };
  void Activate(std::unique_ptr<Scene> scene, int buildIndex, const std::string& path);
  bool hasDirect_ = false;
  std::string directPath_;
  int directIndex_ = -1;
  std::deque<Async> async_;
};

class SceneManager {
 public:
  // Loads at the end of this frame, replacing the active scene. A scene that fails to load is
  // logged and the running scene goes on.
  static void LoadScene(const std::string& nameOrPath);
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& nameOrPath);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads now (start-up, tests). False with the error when the file is bad.
  static bool LoadSceneNow(const std::string& nameOrPath, std::string* error = nullptr);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
  // A scene name in the build list, a content path ("scenes/x.json") or a file path.
  static bool Resolve(const std::string& nameOrPath, std::string& path, int& buildIndex, std::string& error);
};

}  // namespace engine
