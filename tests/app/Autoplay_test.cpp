/*
 * Runs the shooter as a separate process and judges it by exit code, printed output and JSON state
 * dumps. The tests cover winning levels, running out of time or lacking a level, and replaying a
 * recorded win without the pilot. Each test owns a temporary directory, and runs that must not
 * influence each other get separate data directories inside it.
 */
#include <gtest/gtest.h>

#include "ShooterRun.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

// The --autoplay pilot plays shipped levels headless: these runs are the few long ones.
namespace {

using testapp::RunResult;
using testapp::RunShooter;

// Returns the first GameController_Script component in a dump, or a null value when there is none,
// which a caller must check before reading fields.
nlohmann::json Controller(const std::filesystem::path& dump) {
  std::ifstream in(dump);
  const auto state = nlohmann::json::parse(in);
  for (const auto& object : state["objects"])
    for (const auto& component : object["components"])
      if (component["type"] == "GameController_Script") return component;
  return {};
}

class Autoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep tests that run at the same time out of each other's
    // directory.
    dir = std::filesystem::temp_directory_path() /
          ("autoplay_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The leading space lets the result be appended straight to an argument string.
  std::string Data(const std::string& name) const { return " --data-dir " + (dir / name).string(); }
  std::filesystem::path dir;
};

// The first level of each environment, and the soldiers' second level (a level scene started by
// name, where the enemies shoot back).
TEST_F(Autoplay, WinsTheFirstLevelOfEachEnvironment) {
  // The groups are, in order: seconds, kills, enemies in the level, coins gained and total coins.
  // The pattern must follow the wording of the program's log line.
  const std::regex won(R"(autoplay: level won in ([0-9.]+) s; kills ([0-9]+)/([0-9]+); coins \+([0-9]+) \(total ([0-9]+)\))");
  int run = 0;
  for (const char* level : {"--env 0 --level 0", "--env 1 --level 0", "--scene SoldierGame --level 1"}) {
    SCOPED_TRACE(level);
    // A data directory of its own for each level means coins from one run cannot raise the total
    // of the next.
    const std::string data = "run" + std::to_string(run++);
    RunResult r = RunShooter(std::string("--autoplay ") + level + Data(data));
    ASSERT_EQ(r.code, 0) << r.output;
    std::smatch m;
    // The match refers into r.output, so r must stay alive and unchanged while m is read.
    ASSERT_TRUE(std::regex_search(r.output, m, won)) << r.output;
    EXPECT_LT(std::stof(m[1]), 300.0f);
    const int kills = std::stoi(m[2]);
    // Checked apart from the next comparison, which 0/0 would also satisfy.
    EXPECT_GT(kills, 0);
    EXPECT_EQ(m[2], m[3]) << r.output;
    // The level pays 50 a head, into an empty purse.
    EXPECT_EQ(std::stoi(m[4]), kills * 50) << r.output;
    // Gain and total agree only if the purse began empty: 6 kills should print +300 and total 300.
    EXPECT_EQ(m[4], m[5]) << r.output;
  }
}

TEST_F(Autoplay, RunOutOfTimeExitsWithThree) {
  // The level is one the pilot can win, so the budget of one second is what ends this run; time
  // running out has exit code 3, distinct from 2 for the missing level below.
  RunResult r = RunShooter("--autoplay --env 1 --level 0 --seconds 1" + Data("d"));
  EXPECT_EQ(r.code, 3) << r.output;
  EXPECT_NE(r.output.find("autoplay: time up after"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("coins +0 (total 0)"), std::string::npos) << r.output;

  RunResult noLevel = RunShooter("--autoplay --frames 5");
  EXPECT_EQ(noLevel.code, 2);
  EXPECT_NE(noLevel.output.find("--autoplay needs --env"), std::string::npos) << noLevel.output;
}

// The pilot acts through input events alone: its recording, replayed without it, plays the same game.
TEST_F(Autoplay, ItsRecordingReplayedWithoutThePilotWinsToo) {
  const std::string rec = (dir / "pilot.txt").string();
  const std::string first = (dir / "first.json").string();
  RunResult played = RunShooter("--autoplay --env 1 --level 0 --record " + rec + " --dump " + first + Data("a"));
  ASSERT_EQ(played.code, 0) << played.output;
  std::ifstream in(first);
  // The replay has no pilot to end it, so it is given the frame count at which the recorded run
  // stopped.
  const int frames = nlohmann::json::parse(in)["frame"].get<int>();

  const std::string again = (dir / "again.json").string();
  // Same level and recorded input but a fresh data directory, so nothing saved by the first run
  // can affect the replay.
  RunResult replay = RunShooter("--env 1 --level 0 --frames " + std::to_string(frames) + " --input " + rec + " --dump " + again +
                       Data("b"));
  // A zero exit code alone does not show a win here; the kill counts in the dump do.
  ASSERT_EQ(replay.code, 0) << replay.output;
  const nlohmann::json a = Controller(first), b = Controller(again);
  ASSERT_FALSE(b.is_null());
  // Rules out an empty level, where equal counts of 0 would pass the next check.
  EXPECT_GT(b["TotalEnemies"].get<int>(), 0);
  EXPECT_EQ(b["EnemiesKilled"], b["TotalEnemies"]);
  EXPECT_EQ(a["EnemiesKilled"], b["EnemiesKilled"]);
}

}  // namespace
