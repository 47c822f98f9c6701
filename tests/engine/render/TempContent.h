/*
 * Points the engine's content root at a temporary folder for as long as an instance lives, so a
 * test can write files by relative path and load them through the normal asset calls.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"

// A throwaway content folder for one test; the real one comes back afterwards.
class TempContent {
 public:
  TempContent() {
    // The process id keeps parallel runs apart, the test name keeps tests apart. There is no
    // current test outside a running one, so create instances only inside a test or its fixture.
    dir_ = std::filesystem::temp_directory_path() /
           ("render_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    engine::ContentPaths::SetRoot(dir_.string());
  }
  ~TempContent() {
    engine::ContentPaths::SetRoot(SHOOTER_CONTENT_DIR);
    std::filesystem::remove_all(dir_);
  }
  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(dir_ / rel, std::ios::binary) << text;
  }
  void WriteBytes(const std::string& rel, const std::vector<unsigned char>& bytes) const {
    std::filesystem::create_directories((dir_ / rel).parent_path());
    std::ofstream(dir_ / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
  }

 private:
  std::filesystem::path dir_;
};
