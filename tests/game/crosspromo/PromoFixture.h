#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/UrlOpener.h"
#include "game/crosspromo/MoreAppsHandler.h"
#include "game/crosspromo/MoreAppsScrollController.h"

namespace promotest {

// Records the links handed to the platform instead of opening them.
class PromoOpener : public engine::UrlOpener {
 public:
  bool OpenURL(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

struct PromoApp {
  std::string title, icon, id;
};

// One local HTTPS server for the suite (its certificate trusted through the CA setting and its
// key pinned), serving the files a test writes under files/; each test gets a fresh runtime and
// app data folder, with the cross-promotion settings pointed at the server.
class PromoTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A new runtime over the same data folder (a later run of the game).
  void Restart();
  // Ticks (at least `frames` frames) until `done` holds or 10 s of wall time pass.
  bool RunUntil(const std::function<bool()>& done, int frames = 0);
  void RunFrames(int frames);

  static std::string Url(const std::string& path);
  static std::string IconUrl(const std::string& file) { return Url("/files/" + file); }
  static void Serve(const std::string& name, const std::string& bytes);
  static void Serve(const std::string& name, const std::vector<uint8_t>& bytes);
  static void Unserve(const std::string& name);
  static std::vector<uint8_t> Png(int w, int h, uint8_t r, uint8_t g, uint8_t b);
  static std::string Descriptor(int version, const std::vector<PromoApp>& apps);
  // Apps 0..n-1 named "App i", ids com.pub.appI, icons icon_i.png served.
  static std::vector<PromoApp> Apps(int n, int firstIcon = 0);

  static std::string Cached(const std::string& name);  // "" when missing
  static bool CachedExists(const std::string& name);
  static void PutCached(const std::string& name, const std::string& bytes);

  struct Page {
    engine::GameObject* root = nullptr;
    MoreAppsHandler* handler = nullptr;
    MoreAppsPage::MoreAppsScrollController* list = nullptr;
    engine::GameObject* content = nullptr;
    engine::GameObject* button = nullptr;
  };
  // The page built as the scene builds it; `statics` go into an ItemLoader when not empty.
  Page MakePage(const std::vector<std::pair<std::string, std::string>>& statics = {});
  // The names of the rows now under the content object, in order.
  static std::vector<std::string> Rows(engine::GameObject* content);
  // Waits for the handler's work to settle: the descriptor request and every icon.
  bool Settle(const Page& page);

  static std::string goodPin, otherPin;
  std::unique_ptr<engine::Runtime> rt;
  std::shared_ptr<PromoOpener> opener;
  std::filesystem::path dataDir;
};

}  // namespace promotest
