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

// Same seed, same input, same build: same game. A recorded run of Dockyard level 1 replays to
// the state hash in golden/dockyard_level1.hash. A change that moves it (play, content, engine
// order) must update that file on purpose, after checking the replay still wins:
//
//   ./build/dev/app/shooter --headless --env 0 --level 0 --frames 760 --data-dir "$(mktemp -d)"
//     --input tests/app/golden/dockyard_level1.input --hash | sed -n 's/^hash: //p'
//     > tests/app/golden/dockyard_level1.hash
//
// (one command line).
//
// When the replay no longer wins, record a new one with the pilot (then the hash as above; the
// frame count is the "ran N frames" of the recording run, written into kFrames below):
//
//   ./build/dev/app/shooter --headless --autoplay --env 0 --level 0 --data-dir "$(mktemp -d)"
//     --record /tmp/rec.txt --log /tmp/rec.log
//
// Run with --log, the runner writes the hashed text as "state:" lines: diff two logs to see what
// moved.
namespace {

constexpr int kFrames = 760;  // the recorded win and its end panels
const std::filesystem::path kGolden = std::filesystem::path(SHOOTER_TEST_DIR) / "golden";

using Result = testapp::RunResult;
using testapp::RunShooter;

std::string HashIn(const std::string& output) {
  std::smatch m;
  static const std::regex line(R"((?:^|\n)hash: ([0-9a-f]{16})\n)");
  return std::regex_search(output, m, line) ? m[1].str() : std::string();
}

std::string GoldenHash() {
  std::ifstream in(kGolden / "dockyard_level1.hash");
  std::string h;
  in >> h;
  return h;
}

class GoldenReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("golden_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A replay of the recorded run from fresh preferences (the shop's purchases change the guns).
  Result Replay(const std::string& name, const std::string& extra = "") const {
    return RunShooter("--env 0 --level 0 --frames " + std::to_string(kFrames) + " --data-dir " + (dir / name).string() +
                      " --input " + (kGolden / "dockyard_level1.input").string() + " --hash " + extra);
  }
  std::filesystem::path dir;
};

TEST_F(GoldenReplay, TheRecordedWinReplaysToTheGoldenHashTwice) {
  const std::string golden = GoldenHash();
  ASSERT_EQ(golden.size(), 16u) << "golden/dockyard_level1.hash holds no hash";
  const std::string dump = (dir / "state.json").string();
  Result first = Replay("a", "--dump " + dump);
  ASSERT_EQ(first.code, 0) << first.output;
  EXPECT_NE(first.output.find("ran " + std::to_string(kFrames) + " frames of scene Dockyard_sample"), std::string::npos)
      << first.output;

  // What the golden value stands for: the replay fired, killed every zombie and brought up the
  // complete panel. Checked apart from the hash, so a moved hash is never accepted for a lost run.
  std::ifstream in(dump);
  const auto state = nlohmann::json::parse(in);
  bool completePanel = false, sawLevel = false;
  for (const auto& object : state["objects"]) {
    if (object["name"] == "LevelCompletePanel") completePanel = object["activeInHierarchy"].get<bool>();
    for (const auto& c : object["components"]) {
      if (c["type"] == "GameController_Script") {
        sawLevel = true;
        EXPECT_GT(c["TotalEnemies"].get<int>(), 0);
        EXPECT_EQ(c["EnemiesKilled"], c["TotalEnemies"]);
      }
    }
  }
  EXPECT_TRUE(sawLevel);
  EXPECT_TRUE(completePanel) << "the replay no longer reaches the level-complete panel: record it again";

  const std::string hash = HashIn(first.output);
  EXPECT_EQ(hash, golden) << "the replay's state moved; if that is meant, update golden/dockyard_level1.hash "
                             "(see the top of this file)\n"
                          << first.output;

  Result second = Replay("b");
  ASSERT_EQ(second.code, 0) << second.output;
  EXPECT_EQ(HashIn(second.output), hash) << "two runs of one build differ";
}

TEST_F(GoldenReplay, AnotherSeedPlaysAnotherGame) {
  // The level's random draws (attack damage, death and attack mirroring) follow the seed, so the
  // same input meets a different fight.
  Result one = Replay("a", "--seed 1");
  Result two = Replay("b", "--seed 2");
  ASSERT_EQ(one.code, 0) << one.output;
  ASSERT_EQ(two.code, 0) << two.output;
  ASSERT_FALSE(HashIn(one.output).empty()) << one.output;
  EXPECT_NE(HashIn(one.output), HashIn(two.output));
}

}  // namespace
