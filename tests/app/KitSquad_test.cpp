#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

#include "ShooterRun.h"

// The pilot with its squad against the riflemen, the turret and the dead: every one of the eight
// falls (to the pilot or the companions) and the level is won.
TEST(KitSquadAutoplay, PilotAndCompanionsWinTheLevel) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("autoplay_kitsquad_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  testapp::RunResult r = testapp::RunShooter("--autoplay --scene KitSquad --data-dir " + (dir / "data").string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.code, 0) << r.output;
  const std::regex won(R"(autoplay: level won in ([0-9.]+) s; kills 8/8)");
  EXPECT_TRUE(std::regex_search(r.output, won)) << r.output;
}
