#include "app/Session.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>

#include "app/AutoPilot.h"
#include "app/LevelLoads.h"
#include "app/RunStats.h"
#include "app/StateHash.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/io/AppData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/StateDump.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedRemoteConfig.h"
#include "game/menus/MainMenuControllerSc.h"
#include "game/services/AdsIDS.h"
#ifdef SHOOTER_HAS_DESKTOP
#include "engine/backend/desktop/DesktopBackend.h"
#endif

namespace app {

namespace {
constexpr int kDemoFrames = 600;  // the headless demo: ten seconds at 60 frames a second

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool VideoDriverChosen() {
  const char* d = std::getenv("SDL_VIDEODRIVER");
  return d && *d;
}

// A scene argument that names an existing file is read from there; anything else is a build-list
// name or a content path.
std::string SceneArgument(const std::string& scene) {
  std::error_code ec;
  if (!scene.empty() && std::filesystem::is_regular_file(scene, ec))
    return std::filesystem::absolute(scene, ec).lexically_normal().string();
  return scene;
}

#ifdef SHOOTER_HAS_DESKTOP
using Desktop = engine::DesktopBackend;
#else
struct Desktop {};
#endif

int RunFrames(engine::Runtime& runtime, engine::HeadlessBackend& backend, Desktop* desktop, const Options& options,
              AutoPilot* pilot, LevelLoads* level);

// Nothing in the runner reads the log's lines back (they go to --log and --verbose): keeping them
// would grow a long run's memory by every line.
constexpr size_t kLogLinesKept = 16;

constexpr int kLostOrTimeUp = 3;  // the exit code of an autoplay run that did not win

int Coins() { return engine::PlayerPrefs::GetInt("Coins", 0); }

std::string AutoplaySummary(const AutoPilot& pilot, int coinsBefore) {
  char when[64];
  switch (pilot.outcome()) {
    case AutoPilot::Outcome::Won:
      std::snprintf(when, sizeof when, "level won in %.1f s", static_cast<double>(pilot.playTime()));
      break;
    case AutoPilot::Outcome::Failed:
      std::snprintf(when, sizeof when, "level failed in %.1f s (the player died)", static_cast<double>(pilot.playTime()));
      break;
    case AutoPilot::Outcome::Playing:
      std::snprintf(when, sizeof when, "time up after %.1f s", static_cast<double>(pilot.playTime()));
      break;
  }
  const int coins = Coins();
  const int gained = coins - coinsBefore;
  return std::string("autoplay: ") + when + "; kills " + std::to_string(pilot.kills()) + "/" +
         std::to_string(pilot.enemies()) + "; coins " + (gained >= 0 ? "+" : "") + std::to_string(gained) +
         " (total " + std::to_string(coins) + ")";
}
}  // namespace

constexpr const char* kRemoteConfigFile = "settings/remote_config.json";

int RunSession(const Options& options) {
  engine::Log::SetEcho(options.verbose);
  engine::Log::SetMemoryLimit(kLogLinesKept);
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

  if (!options.contentDir.empty()) {
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
      std::fprintf(stderr, "shooter: cannot use the content folder %s\n", options.contentDir.c_str());
      return 2;
    }
    engine::ContentPaths::SetRoot(std::filesystem::absolute(options.contentDir, ec).lexically_normal().string());
  }

  AdsIDS::LoadOnce();
  if (!options.settingsFile.empty()) {
    std::string text, readError;
    if (!engine::ContentPaths::ReadFileOrAsset(std::filesystem::absolute(options.settingsFile).string(), text, readError)) {
      std::fprintf(stderr, "shooter: cannot read the settings file %s\n", options.settingsFile.c_str());
      return 2;
    }
    AdsIDS::ApplyText(text, options.settingsFile);  // a file with a bad value is logged and not taken
  }

  engine::Runtime::Options ro;
  ro.frameTime = options.dt;
  ro.seed = options.seed;
  engine::Runtime runtime(ro);
  engine::HeadlessBackend backend(runtime);
  {
    // The published ad switches: the shipped document, or a server's (a test server in tests).
    engine::SimulatedRemoteConfigSettings rc;
    rc.sourceUrl = options.remoteConfigUrl;
    rc.delaySeconds = 0.0f;  // the shipped document is a local file
    if (rc.sourceUrl.empty()) {
      std::string why;
      rc.sourceFile = engine::ContentPaths::Resolve(kRemoteConfigFile, why);
      if (rc.sourceFile.empty()) engine::Log::Warning(std::string(kRemoteConfigFile) + ": " + why);
    }
    engine::Services::Get().SetRemoteConfig(std::make_shared<engine::SimulatedRemoteConfig>(rc));
  }
  std::unique_ptr<Desktop> desktop;

  // A window when there is somewhere to show it; a screenshot without a display renders offscreen.
  const bool wantWindow =
      !options.headless && (HasDisplay() || VideoDriverChosen() || !options.screenshotFile.empty());
#ifdef SHOOTER_HAS_DESKTOP
  if (wantWindow) {
    engine::DesktopOptions d;
    d.width = options.windowWidth;
    d.height = options.windowHeight;
    d.screenshotFile = options.screenshotFile;
    d.offscreen = !HasDisplay() && !VideoDriverChosen();
    desktop = std::make_unique<engine::DesktopBackend>(runtime, d);
    std::string startError;
    if (!desktop->Start(startError)) {
      engine::Log::Warning("shooter: the window does not start (" + startError + "); running headless");
      desktop.reset();
      runtime.SetFrameHost(&backend);
    }
  }
#else
  if (wantWindow) engine::Log::Warning("shooter: this build has no desktop front end; running headless");
#endif
  if (!options.screenshotFile.empty() && runtime.frameHost() == &backend) {
    std::fprintf(stderr, "shooter: no screenshot: nothing draws frames in a headless run\n");
    return 1;
  }

  if (options.touch) {
    engine::InputSystem& input = engine::InputSystem::Get();
    input.touchSupported = true;
    input.simulateTouchWithMouse = true;
  }

  if (!options.inputScript.empty()) {
    engine::InputScript script;
    std::string scriptError;
    if (!script.Load(options.inputScript, scriptError)) {
      std::fprintf(stderr, "shooter: input script: %s\n", scriptError.c_str());
      return 2;
    }
    engine::InputSystem::Get().PlayScript(script);
  }

  if (options.stats) runtime.System<RunStats>();

  std::string error;
  if (options.env >= 0) {
    // The pilot watches from the first frame; it acts once the level is there.
    AutoPilot* pilot = options.autoplay ? &runtime.System<AutoPilot>() : nullptr;
    LevelLoads& level = runtime.System<LevelLoads>();
    LevelLoads::Plan plan;
    plan.environment = options.env;
    plan.level = options.level >= 0 ? options.level : 0;
    plan.reloads = options.reloadLoop;
    plan.logEchoed = options.verbose;
    if (!level.Start(plan)) {
      std::fprintf(stderr, "shooter: scene failed to load: %s\n", level.error().c_str());
      return 1;
    }
    return RunFrames(runtime, backend, desktop.get(), options, pilot, &level);
  }

  // A level scene started by name plays the asked level, as if the menu had chosen it.
  if (options.level >= 0) MainMenuControllerSc::SelectedLevel = options.level;
  AutoPilot* pilot = options.autoplay ? &runtime.System<AutoPilot>() : nullptr;
  std::string scene = SceneArgument(options.scene);
  bool loaded = scene.empty() ? engine::SceneManager::sceneCountInBuildSettings() > 0 &&
                                    engine::SceneManager::LoadSceneNow(engine::BuildList::NameOf(0), &error)
                              : engine::SceneManager::LoadSceneNow(scene, &error);
  if (!loaded) {
    if (error.empty()) error = "the build list (content/build.json) has no scenes";
    std::fprintf(stderr, "shooter: scene failed to load: %s\n", error.c_str());
    return 1;
  }

  return RunFrames(runtime, backend, desktop.get(), options, pilot, nullptr);
}

namespace {
int RunFrames(engine::Runtime& runtime, engine::HeadlessBackend& backend, [[maybe_unused]] Desktop* desktop,
              const Options& options, AutoPilot* pilot, LevelLoads* level) {
  std::string error;
  int frames = options.frames;
  if (frames < 0 && options.seconds >= 0) frames = static_cast<int>(options.seconds / options.dt + 0.5f);
  // A reload loop runs until its last load has run, unless told to stop sooner.
  const int defaultFrames = options.reloadLoop > 0 ? std::numeric_limits<int>::max()
                            : pilot                ? static_cast<int>(kAutoplayDefaultSeconds / options.dt + 0.5f)
                                                   : kDemoFrames;
  RunStats* stats = runtime.FindSystem<RunStats>();
  // A reload loop's length is its reloads' (a level, a way back and a menu: some 50 frames each).
  if (stats) stats->Expect(frames >= 0 ? frames : options.reloadLoop > 0 ? options.reloadLoop * 50 : defaultFrames);
  const int coinsBefore = pilot ? Coins() : 0;
  engine::InputRecorder recorder;
  if (!options.recordFile.empty()) engine::InputSystem::Get().SetRecorder(&recorder);
  int code = 0;
#ifdef SHOOTER_HAS_DESKTOP
  if (desktop) {
    // A window with nothing asked of it plays in real time until it is closed (or the pilot's
    // level ends); an offscreen one cannot be closed.
    if (frames < 0 && !HasDisplay()) frames = defaultFrames;
    std::string runError;
    if (!desktop->Run(frames, runError)) {
      std::fprintf(stderr, "shooter: %s\n", runError.c_str());
      code = 1;
    }
  } else
#endif
  {
    if (frames < 0) frames = defaultFrames;
    backend.Run(frames);
  }
  if (level && level->failed()) {
    // A load of the level (or of its reload loop) failed: what ran is not what was asked for.
    std::fprintf(stderr, "shooter: scene failed to load: %s\n", level->error().c_str());
    runtime.SendApplicationQuit();
    engine::Log::CloseFile();
    return 1;
  }
  // The last frame's state, before anything quitting does.
  std::string hash;
  if (options.hash) {
    // The hashed text goes to the log too, so two runs' logs show what moved their hashes apart.
    const std::string text = StateHash::CanonicalText(runtime);
    for (size_t at = 0, end; at < text.size(); at = end + 1) {
      end = text.find('\n', at);
      engine::Log::Info("state: " + text.substr(at, end - at));
    }
    hash = StateHash::Hex(StateHash::Fnv1a64(text));
  }
  runtime.SendApplicationQuit();

  if (!options.recordFile.empty()) {
    engine::InputSystem::Get().SetRecorder(nullptr);
    if (!recorder.Save(options.recordFile, error)) {
      std::fprintf(stderr, "shooter: the input recording is not saved: %s\n", error.c_str());
      code = 1;
    } else {
      engine::Log::Info("shooter: input recorded to " + options.recordFile);
    }
  }
  if (!options.dumpFile.empty() && !engine::StateDump::WriteFile(runtime, options.dumpFile, error)) {
    std::fprintf(stderr, "shooter: %s\n", error.c_str());
    code = 1;
  }
  const std::string summary = "shooter: ran " + std::to_string(runtime.time().frameCount) + " frames of scene " +
                              runtime.activeScene().name;
  engine::Log::Info(summary);
  if (pilot) {
    // How the level ended is the result of an autoplay run.
    const std::string result = AutoplaySummary(*pilot, coinsBefore);
    engine::Log::Info(result);
    std::printf("%s\n", result.c_str());
    if (code == 0 && pilot->outcome() != AutoPilot::Outcome::Won) code = kLostOrTimeUp;
  } else if (!options.verbose) {
    // A person who started the headless demo sees what happened.
    std::printf("%s (%.1f s of game time)\n", summary.c_str(), runtime.time().time);
  }
  if (stats) {
    char line[200];
    const long tenth = stats->firstTenthResidentKb();
    std::snprintf(line, sizeof line, "stats: resident %ld kB after the first frame, %s after the first tenth, %ld kB at the end",
                  stats->firstFrameResidentKb(), tenth >= 0 ? (std::to_string(tenth) + " kB").c_str() : "-",
                  RunStats::ResidentKb());
    engine::Log::Info(line);
    std::printf("%s\n", line);
    std::snprintf(line, sizeof line, "stats: frame time %.3f ms over the first tenth, %.3f ms over the last tenth (%ld frames)",
                  stats->FirstTenthMs(), stats->LastTenthMs(), stats->frames());
    engine::Log::Info(line);
    std::printf("%s\n", line);
  }
  if (options.hash) {
    engine::Log::Info("shooter: state hash " + hash);
    std::printf("hash: %s\n", hash.c_str());
  }
  engine::Log::CloseFile();
  return code;
}
}  // namespace

}  // namespace app
