#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FakeAds.h"
#include "engine/runtime/Runtime.h"
#include "game/services/IAdManager.h"

namespace adstest {

// A runtime per test over a fresh preferences store, with the fake ad networks put in, the
// network reachable and the ad events and settings at their defaults.
class AdsTest : public ::testing::Test {
 protected:
  AdsTest();
  ~AdsTest() override;

  // An ad manager object as the menu scene carries it: the manager and its eight ad components,
  // started (one frame run).
  IAdManager* MakeManager(const std::string& name = "AdManager");
  // The switches the remote configuration stores, all on or all off.
  static void Switches(int on);

  std::unique_ptr<engine::Runtime> rt;
  std::shared_ptr<FakeAds> ads;
  std::shared_ptr<FakeVideoAds> video;

 private:
  std::filesystem::path dir_;
};

}  // namespace adstest
