#include "app/Session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/io/AppData.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StateDump.h"
#include "game/menus/MainMenuControllerSc.h"

namespace app {

namespace {
constexpr int kDemoFrames = 600;  // the headless demo: ten seconds at 60 frames a second

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

// A scene argument that names an existing file is read from there; anything else is a build-list
// name or a content path.
std::string SceneArgument(const std::string& scene) {
  std::error_code ec;
  if (!scene.empty() && std::filesystem::is_regular_file(scene, ec))
    return std::filesystem::absolute(scene, ec).lexically_normal().string();
  return scene;
}

int RunFrames(engine::Runtime& runtime, engine::HeadlessBackend& backend, const Options& options);
}  // namespace

int RunSession(const Options& options) {
  engine::Log::SetEcho(options.verbose);
  if (!options.logFile.empty() && !engine::Log::OpenFile(options.logFile)) {
    std::fprintf(stderr, "shooter: cannot write the log file %s\n", options.logFile.c_str());
    return 2;
  }

  if (!options.dataDir.empty()) {
    engine::AppData::SetRoot(options.dataDir);
    if (!engine::AppData::EnsureRoot()) {
      std::fprintf(stderr, "shooter: cannot use the data folder %s\n", options.dataDir.c_str());
      return 2;
    }
  }

  if (!options.headless && HasDisplay())
    engine::Log::Warning("shooter: the desktop front end is not built yet; running headless");

  engine::Runtime::Options ro;
  ro.frameTime = options.dt;
  ro.seed = options.seed;
  engine::Runtime runtime(ro);
  engine::HeadlessBackend backend(runtime);

  if (!options.inputScript.empty()) {
    engine::InputScript script;
    std::string scriptError;
    if (!script.Load(options.inputScript, scriptError)) {
      std::fprintf(stderr, "shooter: input script: %s\n", scriptError.c_str());
      return 2;
    }
    engine::InputSystem::Get().PlayScript(script);
  }

  std::string error;
  if (options.env >= 0) {
    // As the menu does: the choice goes into its statics, the level scene through the loader.
    MainMenuControllerSc::GameEnviroment = options.env;
    MainMenuControllerSc::SelectedLevel = options.level >= 0 ? options.level : 0;
    const std::string levelScene = options.env == 1 ? "Hangar" : "Dockyard_sample";
    auto op = engine::LoadingScreen::Load(levelScene);
    if (op->failed()) {
      std::fprintf(stderr, "shooter: scene failed to load: %s\n", op->error().c_str());
      return 1;
    }
    return RunFrames(runtime, backend, options);
  }

  std::string scene = SceneArgument(options.scene);
  bool loaded = scene.empty() ? engine::SceneManager::sceneCountInBuildSettings() > 0 &&
                                    engine::SceneManager::LoadSceneNow(engine::BuildList::NameOf(0), &error)
                              : engine::SceneManager::LoadSceneNow(scene, &error);
  if (!loaded) {
    if (error.empty()) error = "the build list (content/build.json) has no scenes";
    std::fprintf(stderr, "shooter: scene failed to load: %s\n", error.c_str());
    return 1;
  }

  return RunFrames(runtime, backend, options);
}

namespace {
int RunFrames(engine::Runtime& runtime, engine::HeadlessBackend& backend, const Options& options) {
  std::string error;
  int frames = options.frames;
  if (frames < 0 && options.seconds >= 0)
    frames = static_cast<int>(options.seconds / options.dt + 0.5f);
  if (frames < 0) frames = kDemoFrames;
  backend.Run(frames);
  runtime.SendApplicationQuit();

  int code = 0;
  if (!options.dumpFile.empty() && !engine::StateDump::WriteFile(runtime, options.dumpFile, error)) {
    std::fprintf(stderr, "shooter: %s\n", error.c_str());
    code = 1;
  }
  engine::Log::Info("shooter: ran " + std::to_string(runtime.time().frameCount) + " frames of scene " +
                    runtime.activeScene().name);
  engine::Log::CloseFile();
  return code;
}
}  // namespace

}  // namespace app
