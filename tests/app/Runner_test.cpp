/*
 * Starts the shooter program as a separate process with different command lines and judges it from
 * outside: by its exit code, its printed output, and the dump, log, recording, preferences and
 * picture it leaves behind. Exit code 0 stands for a run that went through, 1 for a scene or
 * screenshot that failed, and 2 for arguments or input files refused before the run. Each test
 * writes its input files into a folder of its own, runs the program, and reads the results once
 * the process has ended.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#include "ShooterRun.h"
#include "engine/input/InputScript.h"
#include "engine/io/ImageDecoder.h"
#include "engine/net/LocalServer.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"

namespace {

using Result = testapp::RunResult;
using testapp::RunCommand;
using testapp::RunShooter;

// With a window, drawn by SDL's offscreen driver whether or not a display exists.
Result RunShooterOffscreen(const std::string& args) {
  // The assignment in front sets the driver for this one command and leaves the test process
  // alone. The 2>&1 folds the error stream into the output, where the tests look for messages.
  return RunCommand("SDL_VIDEODRIVER=offscreen " + std::string(SHOOTER_SHOOTER_EXE) + " " + args + " 2>&1");
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a missing log
// shows up as a failed search, while a missing dump makes the JSON parser throw.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The folder name joins the process id and the test's name, so tests running side by side in
// several processes do not touch each other's files.
class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("runner_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(Runner, BadArgumentsExitWithTwoAndSayWhy) {
  // The arguments are one piece of command line, so a quoted empty value in it reaches the program
  // as an empty argument. Each case needs both the exit code and a message that names the cause.
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--bogus", "unknown option \"--bogus\""},
      {"--frames", "--frames needs a value"},
      {"--frames -3", "--frames needs a whole number from 0"},
      {"--frames ten", "--frames needs a whole number"},
      {"--dt 0", "--dt needs seconds"},
      {"--frames 3 --seconds 1", "cannot be used together"},
      {"--frames 1 --data-dir /proc/no/such/folder", "cannot use the data folder"},
      {"--env 2", "--env needs 0 or 1"},
      {"--env -1", "--env needs 0 or 1"},
      {"--level 3", "--level needs --env"},
      {"--env 0 --level x", "--level needs a whole number"},
      {"--env 0 --scene Sample", "--env and --scene cannot be used together"},
      {"--window 640", "--window needs a size like 1280x720"},
      {"--window 8x8", "--window needs a size like 1280x720"},
      {"--screenshot", "--screenshot needs a value"},
      {"--record", "--record needs a value"},
      // An empty value would stand for the option left out (--scene "" ran build index 0).
      {"--scene \"\"", "--scene needs a value"},
      {"--log \"\" --frames 1", "--log needs a value"},
      {"--content \"\"", "--content needs a value"},
      {"--frames 1 --content /proc/no/such/folder", "cannot use the content folder"},
      {"--reload-loop 3", "--reload-loop needs --env"},
      {"--env 0 --reload-loop 0", "--reload-loop needs a whole number from 1"},
      {"--env 0 --autoplay --reload-loop 2", "--reload-loop and --autoplay cannot be used together"},
      {"--remote-config file:///etc/passwd", "--remote-config needs an http or https address"},
  };
  for (const auto& c : cases) {
    Result r = RunShooter(c.args);
    EXPECT_EQ(r.code, 2) << c.args;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << " -> " << r.output;
  }
  // The refusal prints the usage text, and the absent "ran 1 frames" shows that the game was not
  // started with some other scene.
  Result empty = RunShooter("--scene \"\" --frames 1");
  EXPECT_NE(empty.output.find("Usage: shooter [options]"), std::string::npos) << empty.output;
  EXPECT_EQ(empty.output.find("ran 1 frames"), std::string::npos) << empty.output;
  // Asking for help is no mistake: the code is 0, not the 2 of a refused command line.
  Result help = RunShooter("--help");
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.output.find("--scene NAME|FILE"), std::string::npos);
}

TEST_F(Runner, ASceneThatFailsToLoadExitsWithOne) {
  // The unnamed stream closes at the end of the statement, so the text is on disk before the
  // program starts. The tests below write their input files the same way.
  std::ofstream(dir / "broken.json") << "{ not json";
  Result r = RunShooter("--scene " + (dir / "broken.json").string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.output.find("not a JSON document"), std::string::npos) << r.output;
  // A well-formed name that leads to no scene is a failed load and gives 1; the code 2 is kept for
  // a command line that is wrong in itself.
  Result missing = RunShooter("--scene NoSuchScene");
  EXPECT_EQ(missing.code, 1);
}

TEST_F(Runner, RunsFramesFromAFileAndWritesTheDumpAndLog) {
  std::ofstream(dir / "tiny.json") << R"J({"objects": [{"id": 1, "name": "Root", "position": [1, 2, 3]},
      {"id": 2, "name": "Kid", "parent": 1, "active": false}]})J";
  Result r = RunShooter("--scene " + (dir / "tiny.json").string() + " --frames 30 --dt 0.02 --seed 5 --dump " +
                 (dir / "out.json").string() + " --log " + (dir / "log.txt").string());
  ASSERT_EQ(r.code, 0) << r.output;
  auto dump = nlohmann::json::parse(Slurp(dir / "out.json"));
  EXPECT_EQ(dump["frame"], 30);
  // 30 frames of 0.02 s make 0.6 s; the tolerance allows for rounding in the floating-point time.
  // The log line checked below starts with the same frame and time, "30 0.6000".
  EXPECT_NEAR(dump["time"].get<float>(), 0.6f, 1e-4f);
  EXPECT_EQ(dump["scene"], "tiny");
  ASSERT_EQ(dump["objects"].size(), 2u);
  EXPECT_EQ(dump["objects"][0]["position"], nlohmann::json({1.0, 2.0, 3.0}));
  // The path is built from the parent given by id in the scene file, and the child is in the dump
  // although it is switched off.
  EXPECT_EQ(dump["objects"][1]["path"], "Root/Kid");
  EXPECT_EQ(dump["objects"][1]["activeSelf"], false);
  std::string log = Slurp(dir / "log.txt");
  EXPECT_NE(log.find("Scene tiny loaded"), std::string::npos) << log;
  EXPECT_NE(log.find("30 0.6000 info shooter: ran 30 frames"), std::string::npos) << log;

  // --seconds counts frames of the given frame time.
  Result s = RunShooter("--scene " + (dir / "tiny.json").string() + " --seconds 1 --dt 0.05 --dump " + (dir / "s.json").string());
  ASSERT_EQ(s.code, 0) << s.output;
  // 1 s in steps of 0.05 s is 20 frames.
  EXPECT_EQ(nlohmann::json::parse(Slurp(dir / "s.json"))["frame"], 20);
}

TEST_F(Runner, TheDefaultSceneIsBuildIndexZero) {
  Result r = RunShooter("--frames 2 --dump " + (dir / "d.json").string());
  ASSERT_EQ(r.code, 0) << r.output;
  const auto dump = nlohmann::json::parse(Slurp(dir / "d.json"));
  EXPECT_EQ(dump["buildIndex"], 0);
  EXPECT_EQ(dump["scene"], "MainMenu");
}

// The deployment settings of a run: with debugKeys on, P in the menu pays a video reward; with
// the shipped settings it does nothing. A file with a bad value is named in the log, none of it
// is taken, and the run goes on.
TEST_F(Runner, SettingsFileTurnsOnTheMenusDebugKeys) {
  std::ofstream(dir / "p.txt") << "0.2 key down P\n0.3 key up P\n";
  std::ofstream(dir / "debug.json") << R"J({"debugKeys": true, "rateUsURL": "https://example.org/rate"})J";
  // This file turns debugKeys on as well, so the missing reward in its run shows that one bad
  // value keeps the good ones from being taken too.
  std::ofstream(dir / "bad.json") << R"J({"debugKeys": true, "rateUsURL": "ftp://example.org/x"})J";
  for (const char* file : {"", "debug.json", "bad.json"}) {
    SCOPED_TRACE(file);
    const bool debug = std::string(file) == "debug.json", bad = std::string(file) == "bad.json";
    // Coins are kept in the data folder; without a fresh one, the reward paid in the debug.json
    // run would still show in the run after it.
    std::filesystem::remove_all(dir / "data");
    Result r = RunShooter(std::string(*file ? "--settings " + (dir / file).string() + " " : "") +
                          "--frames 40 --input " + (dir / "p.txt").string() + " --data-dir " + (dir / "data").string() +
                          " --dump " + (dir / "s.json").string() + " --log " + (dir / "s.log").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string dump = Slurp(dir / "s.json");
    // Comparing the search result with the flag checks both directions: the text must be there
    // with debug.json and must be absent in the other two runs. The log check below works alike
    // for bad.json.
    EXPECT_EQ(dump.find("\"text\": \"100\"") != std::string::npos, debug) << "the coin texts";
    const std::string log = Slurp(dir / "s.log");
    EXPECT_EQ(log.find("setting \"rateUsURL\" must be an http(s) link") != std::string::npos, bad) << log;
  }
  // A settings file that cannot be read at all stops the program with 2, unlike a readable one
  // with a bad value, which is only logged.
  Result missing = RunShooter("--frames 1 --settings " + (dir / "none.json").string());
  EXPECT_EQ(missing.code, 2);
  EXPECT_NE(missing.output.find("cannot read the settings file"), std::string::npos) << missing.output;
}

// The menu's remote configuration fetches the ad switches from the address given and stores
// them; an address that answers nothing is logged and the menu runs on.
TEST_F(Runner, RemoteConfigComesFromTheGivenAddress) {
  if (testutil::FindProgram("python3").empty()) GTEST_SKIP() << "python3 is not installed; it serves the document";
  std::filesystem::create_directories(dir / "served");
  std::ofstream(dir / "served" / "rc.json") << R"J({"IsInterstitial": false, "IsGPBanner": "1"})J";
  testutil::LocalServer server;
  std::string error;
  ASSERT_TRUE(server.Start({"--files", (dir / "served").string()}, error)) << error;
  for (const char* file : {"rc.json", "missing.json"}) {
    SCOPED_TRACE(file);
    // The second round must not find the switches that the first one stored, or its check for a
    // missing key would fail.
    std::filesystem::remove_all(dir / "data");
    // Enough frames for the fetch, which runs in real time on the SDK's thread.
    Result r = RunShooter("--frames 30000 --remote-config " + server.Url(std::string("/files/") + file) + " --data-dir " +
                          (dir / "data").string() + " --log " + (dir / "rc.log").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string log = Slurp(dir / "rc.log");
    // The preferences are read from the file after the process has ended, so this checks what
    // reached the disk. -1 is the answer for a key that is not stored, which keeps it apart from a
    // stored 0.
    engine::PreferencesStore disk;
    disk.Open(dir / "data" / engine::PreferencesSystem::kFileName);
    if (std::string(file) == "rc.json") {
      EXPECT_NE(log.find("Fetch completed successfully!"), std::string::npos) << log;
      // The document's false is stored as 0 and its text "1" as the number 1. lsRewarded is not in
      // the document, so its 1 comes from the defaults.
      EXPECT_EQ(disk.GetInt("IsInterstitial", -1), 0);
      EXPECT_EQ(disk.GetInt("lsRewarded", -1), 1) << "its default";
      EXPECT_EQ(disk.GetInt("IsGPBanner", -1), 1);
    } else {
      EXPECT_NE(log.find("Fetch encountered an error."), std::string::npos) << log;
      EXPECT_EQ(disk.GetInt("IsInterstitial", -1), -1);
    }
  }
}

TEST_F(Runner, InputScriptsAreCheckedBeforeTheRun) {
  std::ofstream(dir / "good.txt") << "# walk\n0.1 key down W\n0.5 key up W\n0.6 pointer click 10 10\n";
  // The second line has an unknown key action. The message must give that line's number, and the
  // code 2 shows that the script was refused as an argument would be.
  std::ofstream(dir / "bad.txt") << "0.1 key down W\n0.2 key sideways W\n";
  Result good = RunShooter("--frames 60 --input " + (dir / "good.txt").string());
  EXPECT_EQ(good.code, 0) << good.output;
  Result bad = RunShooter("--frames 60 --input " + (dir / "bad.txt").string());
  EXPECT_EQ(bad.code, 2);
  EXPECT_NE(bad.output.find("line 2"), std::string::npos) << bad.output;
  Result missing = RunShooter("--frames 1 --input " + (dir / "none.txt").string());
  EXPECT_EQ(missing.code, 2);
}

// The level of an environment starts as if chosen in the menu: through the loading screen, with
// the level number the controller shows.
TEST_F(Runner, EnvAndLevelStartThatLevelThroughTheLoadingScreen) {
  // Levels count from 0 on the command line and from 1 on the screen: --level 3 must show "Level:
  // 4", and leaving --level out plays level 0, shown as "Level: 1". The quotes belong to the
  // searched text, so "Level: 1" cannot match inside "Level: 12".
  struct Case {
    const char* args;
    const char* scene;
    const char* levelText;
    const char* branch;
  } cases[] = {
      {"--env 1 --level 3", "Hangar", "\"Level: 4\"", "info 2"},
      {"--env 0 --level 6", "Dockyard_sample", "\"Level: 7\"", "info 1"},
      {"--env 0", "Dockyard_sample", "\"Level: 1\"", "info 3"},
  };
  for (const Case& c : cases) {
    Result r = RunShooter(std::string(c.args) + " --frames 300 --data-dir " + (dir / "data").string() + " --dump " +
                          (dir / "e.json").string() + " --log " + (dir / "e.log").string());
    ASSERT_EQ(r.code, 0) << c.args << "\n" << r.output;
    auto dump = nlohmann::json::parse(Slurp(dir / "e.json"));
    EXPECT_EQ(dump["scene"], c.scene) << c.args;
    const std::string text = Slurp(dir / "e.json");
    EXPECT_NE(text.find(c.levelText), std::string::npos) << c.args;
    const std::string log = Slurp(dir / "e.log");
    // The dump only tells which scene the run ended in; this log line shows that it was reached
    // through the loading screen.
    EXPECT_NE(log.find(std::string("Loading screen: ") + c.scene), std::string::npos) << c.args;
    EXPECT_NE(log.find(c.branch), std::string::npos) << c.args;
  }
}

// A level scene started by name plays the asked level: the soldier mode's controller builds it
// from the number, as it does after the menu.
TEST_F(Runner, SceneAndLevelStartThatLevelOfTheScene) {
  Result r = RunShooter("--scene SoldierGame --level 5 --frames 150 --data-dir " + (dir / "data").string() + " --dump " +
                        (dir / "s.json").string() + " --log " + (dir / "s.log").string());
  ASSERT_EQ(r.code, 0) << r.output;
  auto dump = nlohmann::json::parse(Slurp(dir / "s.json"));
  EXPECT_EQ(dump["scene"], "SoldierGame");
  // The same level appears in both countings: the text on the screen says 6, while the log line
  // checked next has the index 5.
  EXPECT_NE(Slurp(dir / "s.json").find("\"Level: 6\""), std::string::npos);
  EXPECT_NE(Slurp(dir / "s.log").find("MainMenuControllerSc.SelectedLevel: 5"), std::string::npos);
}

// A level that cannot load fails the run as a bad --scene does, with the load's error, whether
// it breaks in its first read (Hangar) or while the loading screen builds it (Dockyard).
TEST_F(Runner, AnEnvLevelThatFailsToLoadExitsWithOne) {
  // A content folder of the test's own replaces the shipped one. Its build list names four scenes,
  // but only the two level files are written, and each is broken in its own way.
  const auto content = dir / "content";
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "build.json") << R"J({"scenes": ["scenes/MainMenu.json", "scenes/Sample.json",
      "scenes/Dockyard_sample.json", "scenes/Hangar.json"]})J";
  // This text fails in the JSON parser, while the Dockyard file below is valid JSON and fails only
  // when the component of its object "A" is created.
  std::ofstream(content / "scenes/Hangar.json") << "{ not json";
  std::ofstream(content / "scenes/Dockyard_sample.json")
      << R"J({"objects": [{"id": 1, "name": "A", "components": [{"type": "NoSuchType"}]}]})J";
  struct Case {
    const char* args;
    const char* says;
  } cases[] = {
      {"--env 1 --frames 120", "scene failed to load: scenes/Hangar.json: not a JSON document"},
      {"--env 0 --level 2 --frames 120", "scene failed to load: scenes/Dockyard_sample.json: object \"A\""},
      {"--env 0", "unknown component type \"NoSuchType\""},  // the demo's length
      {"--env 0 --autoplay", "unknown component type \"NoSuchType\""},  // not a lost level (3)
      {"--env 1 --reload-loop 5", "not a JSON document"},
  };
  for (const Case& c : cases) {
    Result r = RunShooter("--content " + content.string() + " " + c.args + " --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.code, 1) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    // The closing line with the frame count must be absent: a run whose level did not load may not
    // report itself as completed.
    EXPECT_EQ(r.output.find("shooter: ran"), std::string::npos) << c.args << "\n" << r.output;
  }
}

// The game's own fallback for a level past the last (the first scene of the build) stands, and
// the run says so; a level in range says nothing of the kind.
TEST_F(Runner, ALevelPastTheLastSaysWhichSceneRanInstead) {
  // The fallback is not an error, so the code stays 0. Only the message and the scene in the dump
  // tell that another scene ran.
  Result past = RunShooter("--env 0 --level 999 --frames 30 --data-dir " + (dir / "data").string() + " --dump " +
                           (dir / "p.json").string());
  ASSERT_EQ(past.code, 0) << past.output;
  EXPECT_NE(past.output.find("--level 999 is past the last level of Dockyard_sample; the game loaded MainMenu instead"),
            std::string::npos)
      << past.output;
  EXPECT_EQ(nlohmann::json::parse(Slurp(dir / "p.json"))["scene"], "MainMenu");
  // The counterpart in range: level 40 of the Hangar really runs, so a warning printed for any
  // high number would be caught here.
  Result last = RunShooter("--env 1 --level 40 --frames 30 --data-dir " + (dir / "data").string());
  ASSERT_EQ(last.code, 0) << last.output;
  EXPECT_EQ(last.output.find("past the last"), std::string::npos) << last.output;
  EXPECT_NE(last.output.find("of scene Hangar"), std::string::npos) << last.output;
}

// --reload-loop loads the level again and again through the loading screen, by way of the main
// menu, and ends by itself after the last; --stats reports memory and frame times.
TEST_F(Runner, ReloadLoopLoadsTheLevelThroughTheLoadingScreenAndEnds) {
  const std::string log = (dir / "r.log").string();
  Result r = RunShooter("--env 0 --level 1 --reload-loop 3 --stats --data-dir " + (dir / "data").string() + " --log " +
                        log + " --dump " + (dir / "r.json").string());
  ASSERT_EQ(r.code, 0) << r.output;
  // The size must begin with a digit from 1 to 9, so a memory reading of 0 kB does not match.
  const std::regex reload(R"(reload (\d)/3: resident [1-9]\d* kB\n)");
  // Joining the captured numbers checks count and order at once: "123" means three reports, each
  // once and in sequence.
  std::string seen;
  for (auto it = std::sregex_iterator(r.output.begin(), r.output.end(), reload); it != std::sregex_iterator(); ++it)
    seen += (*it)[1].str();
  EXPECT_EQ(seen, "123") << r.output;
  EXPECT_TRUE(std::regex_search(r.output, std::regex(R"(stats: resident [1-9]\d* kB after the first frame, [1-9]\d* kB after the first tenth, [1-9]\d* kB at the end)")))
      << r.output;
  EXPECT_TRUE(std::regex_search(r.output, std::regex(R"(stats: frame time \d+\.\d{3} ms over the first tenth, \d+\.\d{3} ms over the last tenth \(\d+ frames\))")))
      << r.output;
  const std::string text = Slurp(log);
  // Counts the places where the text occurs. The line break at the end of the searched texts makes
  // them match whole endings, so "SelectedLevel: 1" is not counted in "SelectedLevel: 12".
  auto count = [&](const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("Loading screen: Dockyard_sample\n"), 3) << text;
  // The menu lies between the loads, not around them: level, menu, level, menu, level gives three
  // level loads and two of the menu.
  EXPECT_EQ(count("Loading screen: MainMenu\n"), 2) << text;
  EXPECT_EQ(count("MainMenuControllerSc.SelectedLevel: 1\n"), 3) << "each load is the level asked for";
  const auto dump = nlohmann::json::parse(Slurp(dir / "r.json"));
  EXPECT_EQ(dump["scene"], "Dockyard_sample");
  // No --frames was given, so the loop itself must have ended the run.
  EXPECT_LT(dump["frame"].get<int>(), 300) << "it ends after the last load";

  // --frames still ends it sooner.
  Result capped = RunShooter("--env 0 --reload-loop 1000 --frames 20 --data-dir " + (dir / "data").string());
  ASSERT_EQ(capped.code, 0) << capped.output;
  EXPECT_NE(capped.output.find("ran 20 frames of scene Dockyard_sample"), std::string::npos) << capped.output;
}

TEST_F(Runner, ScreenshotsShowTheLastFrameAtTheWindowSize) {
  // A red cube straight ahead of the camera on a pure blue background: the middle of the picture
  // must be red and a corner blue, which shows that the frame was really drawn.
  std::ofstream(dir / "red.json") << R"J({"objects": [
      {"id": 1, "name": "Cam", "components": [{"type": "Camera", "clearFlags": "SolidColor",
                                              "backgroundColor": [0, 0, 1, 1]}]},
      {"id": 2, "name": "Box", "position": [0, 0, 3], "components": [{"type": "MeshFilter", "mesh": "Cube"},
                                              {"type": "MeshRenderer", "materials": ["materials/sample_red.json"]}]}]})J";
  const std::string png = (dir / "shot.png").string();
  Result r = RunShooterOffscreen("--scene " + (dir / "red.json").string() + " --frames 3 --window 80x60 --screenshot " + png);
  // Where no window can be opened there is nothing to photograph, so the test is skipped instead
  // of failed.
  if (r.output.find("the window does not start") != std::string::npos) GTEST_SKIP() << r.output;
  ASSERT_EQ(r.code, 0) << r.output;
  std::string bytes = Slurp(png), error;
  auto image = engine::ImageDecoder::Decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), error);
  ASSERT_TRUE(image) << error << "\n" << r.output;
  EXPECT_EQ(image->width, 80);
  EXPECT_EQ(image->height, 60);
  const uint8_t* centre = image->Pixel(40, 30);
  const uint8_t* corner = image->Pixel(1, 1);
  // Red must clearly outweigh the other two channels whatever the shading does to it: with green
  // and blue at 20 each, it has to be above 100.
  EXPECT_GT(centre[0], 2 * (centre[1] + centre[2]) + 20) << "red box: " << int(centre[0]) << " " << int(centre[1]);
  EXPECT_EQ(corner[2], 255);
  EXPECT_EQ(corner[0], 0);

  // The picture of the first run still lies at this path, so its presence would prove nothing; the
  // exit code and the message are checked instead.
  Result headless = RunShooter("--scene " + (dir / "red.json").string() + " --frames 3 --screenshot " + png);
  EXPECT_EQ(headless.code, 1);
  EXPECT_NE(headless.output.find("no screenshot"), std::string::npos) << headless.output;
}

// --touch plays the level as a touch device does: the on-screen controls come up and take the
// player's inputs over; without it the keyboard and mouse keep them.
TEST_F(Runner, TouchFlagBringsUpTheTouchControls) {
  // The run without the flag is the control: it must report false, so a setting that is simply on
  // in every run does not pass.
  for (const bool touch : {false, true}) {
    Result r = RunShooter(std::string(touch ? "--touch " : "") + "--env 1 --frames 90 --data-dir " + (dir / "data").string() +
                          " --dump " + (dir / "t.json").string());
    ASSERT_EQ(r.code, 0) << r.output;
    const std::string text = Slurp(dir / "t.json");
    const std::string want = std::string("\"usingMobileInputs\": ") + (touch ? "true" : "false");
    EXPECT_NE(text.find(want), std::string::npos) << "touch " << touch;
  }
}

TEST_F(Runner, RecordedInputReplaysAsTheSameScript) {
  // The script mixes keyboard, mouse and touch, so each of these kinds must survive recording. Its
  // last event is at 1.0 s, and the 90 frames must reach past it for all four to be recorded.
  std::ofstream(dir / "walk.txt") << "0.1 key down W\n0.5 key up W\n0.6 mouse move 320 240\n1.0 touch down 0 10 20\n";
  const std::string rec = (dir / "rec.txt").string();
  Result r = RunShooter("--frames 90 --input " + (dir / "walk.txt").string() + " --record " + rec);
  ASSERT_EQ(r.code, 0) << r.output;
  engine::InputScript original, recorded;
  std::string error;
  ASSERT_TRUE(original.Load((dir / "walk.txt").string(), error)) << error;
  ASSERT_TRUE(recorded.Load(rec, error)) << error << "\n" << Slurp(rec);
  // This must stop the test on a mismatch, because the loop below indexes the recorded events by
  // the original's count.
  ASSERT_EQ(recorded.events.size(), original.events.size()) << Slurp(rec);
  for (size_t i = 0; i < original.events.size(); ++i) {
    EXPECT_EQ(recorded.events[i].event.Format(), original.events[i].event.Format());
    // Events are recorded with the time of a frame, so a time may shift by up to one frame of 1/60
    // s plus a millisecond for rounding: 0.5 s may come back as anything from about 0.482 to
    // 0.518.
    EXPECT_NEAR(recorded.events[i].time, original.events[i].time, 1.0f / 60.0f + 1e-3f);
  }
  // Replaying the recording records it again unchanged.
  const std::string again = (dir / "again.txt").string();
  ASSERT_EQ(RunShooter("--frames 90 --input " + rec + " --record " + again).code, 0);
  // The recorded times already lie on frames, so a second pass has nothing left to shift and the
  // two files must agree byte for byte.
  EXPECT_EQ(Slurp(again), Slurp(rec));
}

}  // namespace
