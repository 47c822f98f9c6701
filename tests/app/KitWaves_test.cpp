#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>

#include "ShooterRun.h"

// The pilot against the kit's waves: it clears them all (the scene is won when the last wave
// falls), so it has lived through the first.
TEST(KitWavesAutoplay, PilotClearsTheWaves) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("autoplay_kitwaves_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  testapp::RunResult r = testapp::RunShooter("--autoplay --scene KitWaves --data-dir " + (dir / "data").string());
  std::filesystem::remove_all(dir);
  ASSERT_EQ(r.code, 0) << r.output;
  const std::regex won(R"(autoplay: level won in ([0-9.]+) s; kills 7/7)");
  EXPECT_TRUE(std::regex_search(r.output, won)) << r.output;
}
