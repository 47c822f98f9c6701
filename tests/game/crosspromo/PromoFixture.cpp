/*
 * Gives the cross-promotion tests a local HTTPS server, a throwaway data folder, and builders for
 * descriptors, icons and a complete More Apps page. SetUpTestSuite makes the certificates and
 * starts the server once per suite; SetUp then gives each test an emptied server folder, a new
 * data folder, settings that point at the server and a fresh runtime. A test fills the folders
 * with Serve and PutCached, builds its objects and ticks the runtime through RunUntil, Settle or
 * RunFrames. Settings, network state and the data root are process-wide, so TearDown puts them
 * back before the next test.
 */
#include "PromoFixture.h"

#include <unistd.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "../../engine/io/IoTestSupport.h"
#include "../../engine/net/LocalServer.h"
#include "engine/io/AppData.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/Services.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/ItemLoader.h"
#include "game/crosspromo/ItemView.h"

namespace promotest {

namespace {
// State shared by the tests of one suite. A non-empty problem says why the server cannot be used,
// and SetUp then skips each test with that text. Members are destroyed in reverse order, so the
// server goes before the folder it serves from.
struct PromoSuite {
  testutil::TempFolder dir;
  testutil::LocalServer tls;
  std::string problem;
  std::filesystem::path files() const { return dir / "files"; }
};
// Created and deleted by the suite hooks; null outside a suite.
PromoSuite* gPromo = nullptr;
}  // namespace

std::string PromoTest::goodPin, PromoTest::otherPin;

// Runs again for each test class derived from PromoTest, with new certificates and so new pins. A
// failure is stored in problem instead of being asserted, which turns a machine without the tools
// into skipped tests. The server is started only once both pins are known.
void PromoTest::SetUpTestSuite() {
  gPromo = new PromoSuite;
  PromoSuite& s = *gPromo;
  if (testutil::FindProgram("python3").empty() || testutil::FindProgram("openssl").empty()) {
    s.problem = "python3 or openssl is not installed; these tests need both for their local server";
    return;
  }
  std::filesystem::create_directories(s.files());
  if (!testutil::MakeCertificate(s.dir.path(), "promo", "IP:127.0.0.1") ||
      !testutil::MakeCertificate(s.dir.path(), "other", "IP:127.0.0.1")) {
    s.problem = "openssl could not make the test certificates";
    return;
  }
  goodPin = testutil::PublicKeyPin(s.dir.path(), "promo");
  otherPin = testutil::PublicKeyPin(s.dir.path(), "other");
  std::string error;
  if (goodPin.empty() || otherPin.empty()) s.problem = "openssl could not hash the test keys";
  else if (!s.tls.Start({"--cert", (s.dir / "promo.pem").string(), "--key", (s.dir / "promo.key").string(), "--files",
                         s.files().string()},
                        error))
    s.problem = error;
}

void PromoTest::TearDownTestSuite() {
  delete gPromo;
  gPromo = nullptr;
}

void PromoTest::SetUp() {
  // The skip returns from SetUp here, so dataDir may still be empty when TearDown runs.
  if (!gPromo->problem.empty()) GTEST_SKIP() << gPromo->problem;
  // The process id keeps test processes that run side by side apart; the counter does the same for
  // repeated SetUp calls within one process.
  static std::atomic<int> counter{0};
  dataDir = std::filesystem::temp_directory_path() /
            ("shooter-promo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  // The server's folder lasts for the whole suite, so files served by an earlier test have to go.
  for (const auto& f : std::filesystem::directory_iterator(gPromo->files())) std::filesystem::remove(f.path());
  engine::AppData::SetRoot(dataDir);
  engine::Log::Clear();
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  engine::HttpSettings http;
  // Makes the server's own certificate the trusted one, so normal verification passes and the pins
  // decide.
  http.caBundlePath = (gPromo->dir / "promo.pem").string();
  engine::HttpClient::SetSettings(http);
  CrossPromoSettings::Reset();
  CrossPromoSettings::LoadOnce();  // the shipped file, replaced below: it must not be read later
  CrossPromoSettings::configFileUrl = Url("/files/desc.json");
  CrossPromoSettings::iconHosts = {"127.0.0.1"};
  // The matching pin stands second, so the ordinary download tests also depend on any listed pin
  // being enough, not just the first.
  CrossPromoSettings::publicKeyPins = {otherPin, goodPin};
  engine::AppIdentity::SetPackageName("com.studio.shooter");
  MoreAppsHandler::_updatesChecked = false;
  Restart();
}

void PromoTest::Restart() {
  // Destroys the old runtime before building the next; assigning alone would construct the new one
  // while the old still existed. The data folder and _updatesChecked are left as they are.
  rt.reset();
  rt = std::make_unique<engine::Runtime>();
  opener = std::make_shared<PromoOpener>();
  engine::Services::Get().SetUrlOpener(opener);
}

void PromoTest::TearDown() {
  // The runtime goes first, while the settings and the folder it works with are still in place.
  rt.reset();
  engine::Network::ClearReachabilitySetting();
  engine::HttpClient::SetSettings({});
  CrossPromoSettings::Reset();
  MoreAppsHandler::_updatesChecked = false;
  engine::AppData::SetRoot({});
  // With an error code a failed removal does not throw out of TearDown. The check for an empty
  // path covers a skipped SetUp.
  std::error_code ec;
  if (!dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
}

// Ticks at least `frames` times before asking done for the first time, then goes on until it holds
// or ten seconds have passed. With frames = 1 the order is tick, ask, tick, ask. The condition is
// asked before the clock, so one that comes true on the last tick still counts.
bool PromoTest::RunUntil(const std::function<bool()>& done, int frames) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (int f = 0;; ++f) {
    if (f >= frames && done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    rt->Tick();
    std::this_thread::sleep_for(std::chrono::microseconds(300));
  }
}

// Neither sleeps nor waits for anything, so a request to the server may still be open afterwards.
void PromoTest::RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) rt->Tick();
}

std::string PromoTest::Url(const std::string& path) { return gPromo->tls.Url(path, true); }

void PromoTest::Serve(const std::string& name, const std::string& bytes) {
  // The temporary stream is closed at the end of this statement, so the whole file is on disk
  // before a page can ask for it. A file of the same name is replaced.
  std::ofstream(gPromo->files() / name, std::ios::binary) << bytes;
}
void PromoTest::Serve(const std::string& name, const std::vector<uint8_t>& bytes) {
  Serve(name, std::string(bytes.begin(), bytes.end()));
}
void PromoTest::Unserve(const std::string& name) { std::filesystem::remove(gPromo->files() / name); }

// Makes an image of one colour with three bytes per pixel and no row padding, hence the stride of
// w * 3. The encoder hands its output to the callback, which appends it to the vector passed as
// ctx.
std::vector<uint8_t> PromoTest::Png(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 3);
  for (size_t i = 0; i < pixels.size(); i += 3) {
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
  }
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* o = static_cast<std::vector<uint8_t>*>(ctx);
        o->insert(o->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &out, w, h, 3, pixels.data(), w * 3);
  return out;
}

std::string PromoTest::Descriptor(int version, const std::vector<PromoApp>& apps) {
  nlohmann::json list = nlohmann::json::array();
  for (const auto& a : apps) list.push_back({{"AppTitle", a.title}, {"IconUrl", a.icon}, {"Id", a.id}});
  // The iOS list is there but empty, so rows can come only from the Android list.
  return nlohmann::json{{"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", nlohmann::json::array()}}.dump();
}

// Also writes the icons to the server, so a test that wants one missing has to call Unserve
// afterwards. Apps(1, 7) gives "App 7" with icon_7.png and com.pub.app7.
std::vector<PromoApp> PromoTest::Apps(int n, int firstIcon) {
  std::vector<PromoApp> apps;
  for (int i = 0; i < n; ++i) {
    const std::string icon = "icon_" + std::to_string(firstIcon + i) + ".png";
    Serve(icon, Png(8, 8, static_cast<uint8_t>(40 * i), 90, 200));
    apps.push_back({"App " + std::to_string(firstIcon + i), IconUrl(icon), "com.pub.app" + std::to_string(firstIcon + i)});
  }
  return apps;
}

// A file that cannot be read and an empty one give the same result; CachedExists tells a missing
// file apart.
std::string PromoTest::Cached(const std::string& name) {
  std::string text;
  return engine::AppData::ReadText(name, text) ? text : std::string();
}
bool PromoTest::CachedExists(const std::string& name) { return engine::AppData::Exists(name); }
void PromoTest::PutCached(const std::string& name, const std::string& bytes) {
  ASSERT_TRUE(engine::AppData::WriteText(name, bytes).ok) << name;
}

PromoTest::Page PromoTest::MakePage(const std::vector<std::pair<std::string, std::string>>& statics) {
  auto rect = [](const std::string& name, engine::Transform* parent) {
    auto* go = engine::GameObject::Create(name);
    auto* r = go->AddComponent<engine::RectTransform>();
    if (parent) r->SetParent(parent, false);
    return go;
  };
  engine::GameObject* canvas = rect("Canvas", nullptr);
  canvas->AddComponent<engine::Canvas>();
  Page p;
  p.button = rect("MoreGamesButton", canvas->transform());
  p.button->AddComponent<engine::Image>();
  auto* button = p.button->AddComponent<engine::Button>();

  p.root = rect("MoreAppsPage", canvas->transform());
  // Stays inactive while the parts are added and is activated at the end, so the components start
  // with their references already set.
  p.root->SetActive(false);
  p.content = rect("Content", p.root->transform());
  auto* fitter = p.content->AddComponent<engine::ContentSizeFitter>();
  engine::GameObject* row = rect("Row", p.root->transform());
  // A template for the rows, never shown itself. It sits beside the content object and not under
  // it, so Rows does not count it.
  row->SetActive(false);
  auto* view = row->AddComponent<MoreAppsPage::ItemView>();
  view->icon = row->AddComponent<engine::Image>();
  view->btn = row->AddComponent<engine::Button>();
  engine::GameObject* name = rect("Name", row->transform());
  view->appName = name->AddComponent<engine::Text>();

  p.list = p.root->AddComponent<MoreAppsPage::MoreAppsScrollController>();
  p.list->_itemTemplate = view;
  p.list->_fitter = fitter;
  if (!statics.empty()) {
    auto* loader = p.root->AddComponent<MoreAppsPage::ItemLoader>();
    for (const auto& [title, id] : statics) loader->AndroidApps.push_back({nullptr, title, id});
  }
  p.handler = p.root->AddComponent<MoreAppsHandler>();
  p.handler->_moreAppsBtn = button;
  p.handler->logOn = true;
  p.root->SetActive(true);
  return p;
}

std::vector<std::string> PromoTest::Rows(engine::GameObject* content) {
  std::vector<std::string> names;
  engine::Transform* t = content->transform();
  for (int i = 0; i < t->childCount(); ++i) {
    auto* view = t->GetChild(i)->gameObject()->GetComponent<MoreAppsPage::ItemView>();
    // A child without a view or a name is reported as "?", so it breaks a comparison instead of
    // going unnoticed.
    names.push_back(view && view->appName ? view->appName->text : "?");
  }
  return names;
}

bool PromoTest::Settle(const Page& page) {
  // Done once the descriptor was requested and nothing is in flight for a few frames.
  int quiet = 0;
  // Counts idle polls in a row, and any activity starts the count again, because icon requests can
  // follow the descriptor's after a gap. The sixth idle poll ends the wait. Without the flag, the
  // frames before the first request would already look idle.
  return RunUntil([&] {
    const bool idle = MoreAppsHandler::_updatesChecked && rt->System<engine::HttpClient>().activeRequests() == 0;
    quiet = idle ? quiet + 1 : 0;
    return quiet > 5 || !page.handler;
  });
}

}  // namespace promotest
