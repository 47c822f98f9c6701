/*
 * Runs the More Apps page end to end against a local HTTPS server and checks the rows it lists,
 * the files it caches and the lines it logs. A test prepares served and cached files, builds a
 * page with MakePage or Run and lets frames pass until the requests are done. Restart stands in
 * for a new launch: it rebuilds the runtime but keeps the data folder, so cached files carry over.
 * MoreAppsHandler::_updatesChecked is static and has to be cleared along with it, or the page
 * makes no new request. The table tests that need an empty folder call TearDown and SetUp instead.
 */
#include "game/crosspromo/MoreAppsHandler.h"

#include <gtest/gtest.h>

#include "../../engine/io/IoTestSupport.h"
#include "PromoFixture.h"
#include "engine/io/AppData.h"
#include "engine/net/Network.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Button.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/ItemLoader.h"
#include "game/crosspromo/ItemView.h"
#include "game/crosspromo/Utils.h"

namespace promotest {
namespace {

using engine::Log;
using MoreAppsPage::Utils;
using Names = std::vector<std::string>;

// The name of the cached copy in the data folder; the server's copy is called desc.json.
const char* const kDesc = "MoreAppsPellam.json";
// Icon files are named by position in the descriptor's list, not by app, which is why a shorter
// list leaves surplus files to delete.
std::string Icon(int i) { return "OldMoreAppIcon_" + std::to_string(i) + ".png"; }

class MoreAppsTest : public PromoTest {
 protected:
  // Waits for the page to go idle. A timeout is recorded as a failure, but the page is still
  // returned and the test goes on.
  Page Run(const std::vector<std::pair<std::string, std::string>>& statics = {}) {
    Page p = MakePage(statics);
    EXPECT_TRUE(Settle(p));
    return p;
  }
  // Caches a descriptor and its icons as an earlier run left them.
  void CacheRun(int version, const std::vector<PromoApp>& apps) {
    PutCached(kDesc, Descriptor(version, apps));
    for (size_t i = 0; i < apps.size(); ++i) {
      auto png = Png(8, 8, 10, 200, 10);
      // A failed ASSERT leaves only this helper, not the test that called it.
      ASSERT_TRUE(engine::AppData::WriteBytes(Icon(static_cast<int>(i)), png).ok);
    }
  }
};

// First run: the list, the cache byte for byte, the icons by position, the button, the taps;
// the running game's own app gets no row.
TEST_F(MoreAppsTest, FirstDownloadCachesTheDescriptorAndIconsAndListsTheApps) {
  auto apps = Apps(3);
  // SetUp gives the running game this same identifier, so position 1 is the game itself. It gets
  // no row, yet its icon is still cached, as the loop over three icon files checks.
  apps[1].id = "com.studio.shooter";
  const std::string text = Descriptor(4, apps);
  Serve("desc.json", text);
  Page p = Run();
  EXPECT_EQ(Rows(p.content), (Names{"App 0", "App 2"}));
  EXPECT_EQ(p.list->ItemCount(), 2);
  EXPECT_TRUE(p.button->activeSelf());
  EXPECT_EQ(Cached(kDesc), text);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(CachedExists(Icon(i))) << i;
  EXPECT_TRUE(Log::Contains("MoreAppsPage: First time file load"));
  EXPECT_TRUE(Log::Contains("MoreAppsPage: data path: " + Utils::GetSettingsFilePath()));
  EXPECT_TRUE(Utils::GetSettingsFilePath().find(dataDir.string()) == 0);

  // Child 1 is the second row shown, not position 1 of the descriptor: with App 1 left out it is
  // App 2, hence app2 in the opened address.
  p.content->transform()->GetChild(1)->gameObject()->GetComponent<MoreAppsPage::ItemView>()->btn->Press();
  EXPECT_EQ(opener->opened, (Names{"market://details?id=com.pub.app2"}));

  // The same run visits the page again: the cached list, and no second download.
  Unserve("desc.json");
  // The parent of root is the canvas, so the whole first page goes. With desc.json no longer
  // served, a second request would end in a WWW error line, which the last check of this test
  // looks for.
  engine::ObjectOps::Destroy(p.root->transform()->parent()->gameObject());
  RunFrames(2);
  Log::Clear();
  Page again = MakePage();
  // A fixed number of frames, because _updatesChecked is still set from the first visit and so
  // tells Settle nothing about this page.
  RunFrames(30);
  EXPECT_EQ(Rows(again.content), (Names{"App 0", "App 2"}));
  EXPECT_FALSE(Log::Contains("WWW error"));
}

// The scene's rows show at once (bad identifiers dropped), stay while nothing better arrives,
// and go when the first downloaded row does; a list of only the running game clears them.
TEST_F(MoreAppsTest, StaticRowsShowUntilADownloadedRowReplacesThem) {
  const std::vector<std::pair<std::string, std::string>> statics = {
      {"Static A", "com.pub.static_a"}, {"Bad", "com.pub.bad id"}, {"Static B", "com.pub.staticB"}};
  Page p = MakePage(statics);
  rt->Tick();
  EXPECT_EQ(Rows(p.content), (Names{"Static A", "Static B"}));
  EXPECT_TRUE(p.button->activeSelf());
  // The log counts positions in the scene's list, so "Bad" is app 1 although it never gets a row.
  // The space in its identifier is what rules it out.
  EXPECT_EQ(Log::Count("static app 1 has no valid store identifier"), 1);
  EXPECT_TRUE(Settle(p));  // nothing served: the download fails, the static rows stay
  EXPECT_EQ(Rows(p.content), (Names{"Static A", "Static B"}));
  EXPECT_TRUE(Log::Contains("MoreAppsPage: WWW error: HTTP error 404"));
  p.content->transform()->GetChild(0)->gameObject()->GetComponent<MoreAppsPage::ItemView>()->btn->Press();
  EXPECT_EQ(opener->opened, (Names{"market://details?id=com.pub.static_a"}));
  EXPECT_EQ(p.root->GetComponent<MoreAppsPage::ItemLoader>(), nullptr) << "removed 0.1 s after start";

  // The failed download left nothing in the cache, so the second page again begins with the static
  // rows and the cleared flag lets it ask the server.
  Restart();
  MoreAppsHandler::_updatesChecked = false;
  auto own = Apps(1);
  own[0].id = "com.studio.shooter";
  Serve("desc.json", Descriptor(1, own));
  Page q = Run(statics);
  EXPECT_EQ(Rows(q.content), Names{});
  EXPECT_TRUE(q.button->activeSelf()) << "the static rows showed it; it is never hidden again";
}

// Later runs: the cached list at once (also with no network), then one check; a newer version
// with fewer apps deletes the surplus icons, one with more downloads the new ones, an equal
// version changes nothing.
TEST_F(MoreAppsTest, CachedStartsAndUpdatesWithFewerAndMoreApps) {
  CacheRun(3, Apps(3));
  // With the network off the rows can come only from the cached version 3. The single error line
  // shows that the check is tried once and not repeated.
  engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
  Page offline = Run();
  EXPECT_EQ(Rows(offline.content), (Names{"App 0", "App 1", "App 2"}));
  EXPECT_TRUE(offline.button->activeSelf());
  EXPECT_EQ(Log::Count("MoreAppsPage: WWW error: network not reachable"), 1);
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

  // The order of the cases matters, since each run starts from the cache the one before left.
  // Version 3 stays for the first case, 4 replaces it, 5 replaces 4, and the older 2 is turned
  // down, so the last run still lists the five apps of version 5.
  struct Case {
    const char* what;
    int version, apps;
    Names rows;
    std::vector<bool> icons;  // which of positions 0..4 have an icon file after the run
    // Whether the downloaded text must take over the cache file. The "not new" line is expected
    // exactly when it does not.
    bool replaced;
  } cases[] = {
      {"equal version, other list", 3, 5, {"App 0", "App 1", "App 2"}, {true, true, true, false, false}, false},
      {"newer and shorter", 4, 2, {"App 0", "App 1"}, {true, true, false, false, false}, true},
      {"newer and longer", 5, 5, {"App 0", "App 1", "App 2", "App 3", "App 4"}, {true, true, true, true, true}, true},
      {"older", 2, 1, {"App 0", "App 1", "App 2", "App 3", "App 4"}, {true, true, true, true, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    MoreAppsHandler::_updatesChecked = false;
    Log::Clear();
    // Read before the page runs, because a newer version overwrites the file.
    const std::string before = Cached(kDesc);
    // Apps also puts the icon files on the server. In the equal-version case icons 3 and 4 are
    // therefore there to fetch, and must still not be cached.
    const std::string text = Descriptor(c.version, Apps(c.apps));
    Serve("desc.json", text);
    Page p = Run();
    EXPECT_EQ(Rows(p.content), c.rows);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(CachedExists(Icon(i)), c.icons[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(Cached(kDesc), c.replaced ? text : before);
    EXPECT_TRUE(Log::Contains("NewN  " + std::to_string(c.version)));
    EXPECT_EQ(Log::Contains("MoreAppsPage: Downloaded version is not new."), !c.replaced);
  }
}

// Every input the page refuses, each on a fresh install: what it logs, which apps are left, and
// that a refused descriptor is never cached.
TEST_F(MoreAppsTest, RefusedDownloadsAndItemsAreLoggedAndLeftOut) {
  // The app list is valid and empty, so the refusal has to come from the 40 nested arrays under
  // the unrelated key, against a limit of 32 levels.
  std::string deep = "{\"Version\": 1, \"AppsList-Android\": [], \"x\": ";
  for (int i = 0; i < 40; ++i) deep += "[";
  for (int i = 0; i < 40; ++i) deep += "]";
  deep += "}";
  // At three bytes an entry this is about 30,000 bytes, well under the 65,536-byte body cap, so
  // the limit on the number of apps is what gets tested.
  std::string many = "{\"Version\": 1, \"AppsList-Android\": [";
  for (int i = 0; i < 10000; ++i) many += i ? ",{}" : "{}";
  many += "]}";

  // descriptor is a function so that it runs after the SetUp call in the loop. SetUp empties the
  // server's folder, and icons written while the table was being built would be gone by the time
  // the page asks for them.
  struct Case {
    const char* what;
    std::function<std::string()> descriptor;  // served as desc.json
    Names rows;
    std::vector<const char*> logs;
    bool cached;
  };
  // cached is true where the document is accepted and only single items are dropped, false where
  // the whole document is refused. The size cases sit just past their limits: 600000 bytes against
  // 524288, 1100 pixels against 1024, 70000 bytes of padding against 65536. A version of 1e12 must
  // appear in the log as 2147483647, the largest 32-bit int.
  const Case cases[] = {
      {"http icon", [] { auto a = Apps(2); a[0].icon = "http://127.0.0.1/files/icon_0.png"; return Descriptor(1, a); },
       {"App 1"}, {"MoreAppsPage: rejected icon URL at position 0"}, true},
      {"icon host not on the list",
       [] { auto a = Apps(2); a[1].icon = "https://localhost:1/icon.png"; return Descriptor(1, a); },
       {"App 0"}, {"MoreAppsPage: rejected icon URL at position 1"}, true},
      {"icon with a user part",
       [] { auto a = Apps(2); a[1].icon = "https://evil@127.0.0.1/x.png"; return Descriptor(1, a); },
       {"App 0"}, {"MoreAppsPage: rejected icon URL at position 1"}, true},
      {"icon redirected elsewhere",
       [] { auto a = Apps(2); a[0].icon = Url("/redirect-to?url=https://localhost/x.png"); return Descriptor(1, a); },
       {"App 1"}, {"MoreAppsPage: WWW error: ", "MoreAppsPage: Failded to load image"}, true},
      {"icon over 512 KiB",
       [] { auto a = Apps(2); a[0].icon = Url("/bytes/600000"); return Descriptor(1, a); },
       {"App 1"}, {"524288-byte cap", "MoreAppsPage: Failded to load image"}, true},
      {"icon that is not PNG or JPEG",
       [] { Serve("text.png", std::string("GIF89a not an icon")); auto a = Apps(2); a[0].icon = IconUrl("text.png"); return Descriptor(1, a); },
       {"App 1"}, {"neither PNG nor JPEG", "MoreAppsPage: Failded to load image"}, true},
      {"icon over 1024 x 1024",
       [] { Serve("wide.png", Png(1100, 2, 1, 2, 3)); auto a = Apps(2); a[1].icon = IconUrl("wide.png"); return Descriptor(1, a); },
       {"App 0"}, {"icon at position 1 refused", "MoreAppsPage: Failded to load image"}, true},
      {"bad store identifiers",
       [] {
         // One fault each: a space, a first part that starts with a digit, and a length of 4 + 260
         // = 264 characters. Position 3 keeps its good identifier and shows that the rest of the
         // list survives.
         auto a = Apps(4);
         a[0].id = "com.pub.bad id";
         a[1].id = "1com.pub";
         a[2].id = "com." + std::string(260, 'a');
         return Descriptor(1, a);
       },
       {"App 3"}, {"rejected store identifier at position 0", "rejected store identifier at position 1",
                   "rejected store identifier at position 2"}, true},
      {"nested 40 deep", [deep] { return deep; }, {},
       {"nested deeper than 32 levels", "MoreAppsPage: Json parse error", "MoreAppsPage: Error parsing downloaded descriptor file"}, false},
      {"ten thousand apps, two of them real",
       [many] {
         // Real apps go to positions 0 and 60. Only positions 0 to 49 are read, so App 0 gets a
         // row, the empty entry at 49 is the last one rejected, and App 1 at 60 is never reached.
         auto a = Apps(2);
         nlohmann::json doc = nlohmann::json::parse(many);
         doc["AppsList-Android"][0] = {{"AppTitle", a[0].title}, {"IconUrl", a[0].icon}, {"Id", a[0].id}};
         doc["AppsList-Android"][60] = {{"AppTitle", a[1].title}, {"IconUrl", a[1].icon}, {"Id", a[1].id}};
         return doc.dump();
       },
       {"App 0"}, {"lists 10000 apps; only the first 50 are read", "rejected icon URL at position 49"}, true},
      {"body over 64 KiB", [] { return Descriptor(1, Apps(1)) + std::string(70000, ' '); }, {},
       {"65536-byte cap", "MoreAppsPage: WWW error: "}, false},
      {"version above 10^6", [] { return Descriptor(1000001, Apps(1)); }, {},
       {"version 1000001 is above 1000000", "MoreAppsPage: Error parsing downloaded descriptor file"}, false},
      {"version beyond int", [] { return "{\"Version\": 1e12, \"AppsList-Android\": []}"; }, {},
       {"version 2147483647 is above 1000000"}, false},
      {"version as text", [] { return "{\"Version\": \"3\", \"AppsList-Android\": []}"; }, {},
       {"\"Version\" is not a number", "MoreAppsPage: Json parse error"}, false},
      {"no list", [] { return "{\"Version\": 3}"; }, {},
       {"no \"AppsList-Android\" list", "MoreAppsPage: Json parse error"}, false},
      {"not JSON", [] { return "<html>"; }, {},
       {"MoreAppsPage: Json parse error", "MoreAppsPage: Error parsing downloaded descriptor file"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The framework calls these hooks around a whole test, not around a case. TearDown has to come
    // first: SetUp picks a new data folder, and the old one could then no longer be found and
    // removed.
    TearDown();
    SetUp();
    const std::string text = c.descriptor();
    Serve("desc.json", text);
    Page p = Run();
    EXPECT_EQ(Rows(p.content), c.rows);
    for (const char* line : c.logs) EXPECT_TRUE(Log::Contains(line)) << line;
    EXPECT_EQ(CachedExists(kDesc), c.cached);
    if (c.cached) {
      EXPECT_EQ(Cached(kDesc), text);
    }
  }
}

// The descriptor server must pass normal verification and match one of the pins (current or
// next); no pins means no request; the address must be https, also after redirects.
TEST_F(MoreAppsTest, TheDescriptorRequestIsPinnedAndHttpsOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> pins;
    std::string url;
    const char* log;
    bool listed;
  };
  // goodPin belongs to the key the local server uses, otherPin to a certificate it never presents.
  // The server's certificate passes normal verification in every case, so in "no pin matches" the
  // pin alone has to stop the request.
  const Case cases[] = {
      {"current pin", {goodPin}, Url("/files/desc.json"), "MoreAppsPage: Descriptor downloaded", true},
      {"next pin of two", {otherPin, goodPin}, Url("/files/desc.json"), "MoreAppsPage: Descriptor downloaded", true},
      {"no pin matches", {otherPin}, Url("/files/desc.json"), "MoreAppsPage: WWW error: ", false},
      {"no pins at all", {}, Url("/files/desc.json"), "MoreAppsPage: no public-key pins in the settings", false},
      {"plain http address", {goodPin}, "http://127.0.0.1:1/desc.json", "MoreAppsPage: configFileUrl must be https", false},
      {"redirect down to http", {goodPin}, Url("/redirect-to?url=http://127.0.0.1:1/desc.json"),
       "MoreAppsPage: WWW error: ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Set after SetUp, which would overwrite both values, and before Run, which builds the page
    // that reads them.
    CrossPromoSettings::publicKeyPins = c.pins;
    CrossPromoSettings::configFileUrl = c.url;
    Serve("desc.json", Descriptor(1, Apps(1)));
    Page p = Run();
    EXPECT_TRUE(Log::Contains(c.log)) << c.log;
    // The cache starts empty and the page has no static rows, so a refused request must leave no
    // rows at all.
    EXPECT_EQ(Rows(p.content), c.listed ? Names{"App 0"} : Names{});
    EXPECT_EQ(CachedExists(kDesc), c.listed);
  }
}

// A descriptor write that fails half way (a full disk) leaves the last accepted one whole.
TEST_F(MoreAppsTest, AnInterruptedCacheWriteKeepsTheLastDescriptor) {
  CacheRun(1, Apps(1));
  const std::string before = Cached(kDesc);
  // The trailing spaces keep the JSON valid and bring it past 4000 bytes, twice the limit set
  // below. Version 2 is newer than the cached 1, so the page accepts the document and it is the
  // write that fails.
  Serve("desc.json", Descriptor(2, Apps(3)) + std::string(4000, ' '));
  {
    testutil::FileSizeLimit limit(2000);
    Run();
    EXPECT_TRUE(Log::Contains("MoreAppsPage: the descriptor is not cached"));
  }
  EXPECT_EQ(Cached(kDesc), before);
  // The failed write must not leave its temporary file in the data folder either.
  for (const auto& f : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(f.path().filename().string().find(".tmp"), std::string::npos) << f.path();
}

// A cached descriptor that does not parse no longer holds every later run at the static list:
// it is deleted and downloaded again. A cached icon that does not decode is fetched anew.
TEST_F(MoreAppsTest, BadCacheFilesAreReplacedByFreshDownloads) {
  // Cut off inside a key, as a partly written file would be. Its version 2 is above the served
  // version 1, so the download can be taken only if the broken file's version counts for nothing.
  PutCached(kDesc, "{\"Version\": 2, \"AppsList-Andr");
  PutCached(Icon(0), "junk");
  const std::string text = Descriptor(1, Apps(2));
  Serve("desc.json", text);
  Page p = Run();
  EXPECT_TRUE(Log::Contains("MoreAppsPage: Json parse error"));
  EXPECT_TRUE(Log::Contains("MoreAppsPage: desciptor is NULL"));
  EXPECT_EQ(Cached(kDesc), text);
  EXPECT_EQ(Rows(p.content), (Names{"App 0", "App 1"}));

  const std::vector<uint8_t> tooWide = Png(2000, 1, 0, 0, 0);
  // An empty file, plain text, and a real PNG that is 2000 pixels wide and so breaks the size
  // limit rather than the format.
  for (const std::string& bad : {std::string(), std::string("not an image"), std::string(tooWide.begin(), tooWide.end())}) {
    Restart();
    MoreAppsHandler::_updatesChecked = false;
    Log::Clear();
    // Only the icon is spoiled. The cached and the served descriptor are both still version 1, so
    // the new icon must come from repairing the cache and not from an update.
    PutCached(Icon(1), bad);
    Page q = Run();
    EXPECT_EQ(Log::Count("cached icon " + Icon(1) + " is unusable"), 1);
    EXPECT_EQ(Rows(q.content), (Names{"App 0", "App 1"}));
    EXPECT_NE(Cached(Icon(1)), bad) << "downloaded again";
  }
}

}  // namespace
}  // namespace promotest
