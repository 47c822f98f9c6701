#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// The automation contract of the `shooter` executable. Flags keep these names: tests, scripts
// and people rely on them.
struct Options {
  bool help = false;
  bool headless = false;
  std::string scene;      // a build-list name, a content path or a scene file
  int env = -1;           // start this environment's level as if chosen in the menu (0 or 1)
  int level = -1;         // and this level of it, counted from 0
  int frames = -1;        // frames to run (headless default: the demo length)
  float seconds = -1.0f;  // or seconds of frames
  float dt = 1.0f / 60.0f;
  unsigned long long seed = 1;
  std::string inputScript;
  std::string dataDir;
  std::string settingsFile;  // deployment settings applied over the shipped ones
  std::string remoteConfigUrl;  // where the remote configuration is fetched (default: the content file)
  std::string logFile;
  std::string dumpFile;
  std::string recordFile;      // the session's input, as an input script
  std::string screenshotFile;  // a PNG of the last frame
  int windowWidth = 1280;
  int windowHeight = 720;
  bool verbose = false;
  bool touch = false;  // on-screen touch controls; the mouse acts as a finger
  bool autoplay = false;  // the pilot plays the --env level; the run ends when it is won or lost
  bool hash = false;      // print the state hash (app/StateHash.h) when the run ends
  std::string contentDir;  // the content folder instead of the one the build was made from
  int reloadLoop = 0;      // with --env: load the level this many times, back to the menu between loads
  bool stats = false;      // print resident memory and frame times when the run ends
};

// Without --frames or --seconds a headless autoplay run lasts this long (seconds of frames).
constexpr float kAutoplayDefaultSeconds = 300.0f;

// Parses argv; on a fault returns nullopt and sets `error` to a one-line message.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string UsageText();
// The line under an argument error.
std::string UsageLine();

}  // namespace app
