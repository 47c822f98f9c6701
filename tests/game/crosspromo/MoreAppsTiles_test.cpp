#include <gtest/gtest.h>

#include <set>

#include "PromoFixture.h"
#include "engine/io/AppData.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Network.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/crosspromo/CrossPromoSettings.h"
#include "game/crosspromo/MoreAppsHandlerNativeAds.h"
#include "game/crosspromo/MoreAppsHandlerRectangle.h"
#include "game/crosspromo/RandomActivationNative.h"
#include "game/crosspromo/RandomActivationRectangle.h"
#include "game/services/RateUsDialog.h"

namespace promotest {
namespace {

using engine::Log;
using Names = std::vector<std::string>;

const char* const kRectDesc = "MoreAppsPellamRectangle.json";
std::string RectIcon(int i) { return "RectangleMoreAppIcon_" + std::to_string(i) + ".png"; }

class TileTest : public PromoTest {
 protected:
  MoreAppsHandlerRectangle* handler = nullptr;
  RandomActivationRectangle* timer = nullptr;
  engine::GameObject* slot = nullptr;

  // The handler on its own object and a tile slot (list view and timer) in a canvas.
  void MakeRectangle(float waitTime) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto* h = engine::GameObject::Create("RectanglePromo");
    h->SetActive(false);
    handler = h->AddComponent<MoreAppsHandlerRectangle>();
    slot = engine::GameObject::Create("RectangleTile");
    slot->SetActive(false);
    slot->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
    auto* templ = engine::GameObject::Create("Tile");
    templ->SetActive(false);
    templ->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
    auto* view = templ->AddComponent<MoreAppsPageRectangle::ItemViewRectangle>();
    view->icon = templ->AddComponent<engine::Image>();
    view->btn = templ->AddComponent<engine::Button>();
    auto* name = engine::GameObject::Create("Name");
    name->AddComponent<engine::RectTransform>()->SetParent(templ->transform(), false);
    view->appName = name->AddComponent<engine::Text>();
    auto* list = slot->AddComponent<MoreAppsPageRectangle::MoreAppsScrollControllerRectangle>();
    list->_itemTemplate = view;
    timer = slot->AddComponent<RandomActivationRectangle>();
    timer->masControllerRectangle = list;
    timer->waitTime = waitTime;
    h->SetActive(true);
    slot->SetActive(true);
  }
  std::string Shown() const {
    if (slot->transform()->childCount() == 0) return "";
    auto* view = slot->transform()->GetChild(0)->gameObject()->GetComponent<MoreAppsPageRectangle::ItemViewRectangle>();
    return view && view->appName ? view->appName->text : "?";
  }
  // The tiles of `changes` tile changes, "" for a change that showed none.
  Names Changes(int changes) {
    Names shown;
    for (int c = 0; c < changes; ++c) {
      RunUntil([&] { return timer->counter == 0.0f; }, 1);
      RunUntil([&] { return rt->System<engine::HttpClient>().activeRequests() == 0; }, 2);
      EXPECT_LE(slot->transform()->childCount(), 1);
      shown.push_back(Shown());
    }
    return shown;
  }
  void CacheRectangle(const std::vector<PromoApp>& apps, const std::vector<int>& icons) {
    PutCached(kRectDesc, Descriptor(1, apps));
    for (int i : icons) ASSERT_TRUE(engine::AppData::WriteBytes(RectIcon(i), Png(4, 4, 200, 0, 0)).ok);
  }
};

// Cached icons for positions 0 and 2 only: the tiles alternate between those two apps, while
// the missing icon keeps failing to download.
TEST_F(TileTest, TilesRotateAmongTheAppsWhoseIconsAreCached) {
  auto apps = Apps(3);
  Unserve("icon_1.png");
  CacheRectangle(apps, {0, 2});
  Serve("desc.json", Descriptor(1, apps));
  MakeRectangle(0.2f);
  const Names shown = Changes(30);
  const std::set<std::string> seen(shown.begin(), shown.end());
  EXPECT_EQ(seen, (std::set<std::string>{"App 0", "App 2"}));
  EXPECT_EQ(handler->CPDownloadedCopy, (std::vector<int>{0, 2}));
  EXPECT_TRUE(Log::Contains("MoreAppsPage: Failded to load image"));
  EXPECT_TRUE(Log::Contains("Calling"));
  EXPECT_TRUE(Log::Contains("URL =    " + CrossPromoSettings::configFileUrl));
  ASSERT_TRUE(handler->cert);
  EXPECT_TRUE(handler->cert->disposed()) << "the request's validator is done with";
  EXPECT_FALSE(handler->cert->Options()) << "and cannot be used again";

  // With the icon served, a later change caches it and the app joins the rotation.
  Serve("icon_1.png", Png(4, 4, 0, 0, 200));
  const Names later = Changes(40);
  EXPECT_TRUE(engine::AppData::Exists(RectIcon(1)));
  EXPECT_TRUE(std::count(later.begin(), later.end(), "App 1") > 0);
}

// A shorter list arriving during the run: positions past it are no longer drawn (they would
// name apps the list does not have); an empty list shows no tile and downloads nothing.
TEST_F(TileTest, StalePositionsAndEmptyListsShowNoTile) {
  CacheRectangle(Apps(3), {0, 2});
  auto fresh = Apps(1, 7);
  fresh[0].icon = IconUrl("icon_7.png");
  Serve("desc.json", Descriptor(2, fresh));
  MakeRectangle(0.2f);
  ASSERT_TRUE(RunUntil([&] { return Log::Contains("Updating More Apps Page"); }));
  const Names shown = Changes(12);
  for (size_t i = 2; i < shown.size(); ++i) EXPECT_TRUE(shown[i] == "App 7" || shown[i] == "") << i << shown[i];
  for (int p : handler->CPDownloadedCopy) EXPECT_EQ(p, 0);

  TearDown();
  SetUp();
  Serve("desc.json", Descriptor(1, {}));
  MakeRectangle(0.2f);
  const Names none = Changes(8);
  EXPECT_EQ(none, Names(8, ""));
  EXPECT_EQ(Log::Count("the descriptor lists no apps"), 1);
  EXPECT_FALSE(Log::Contains("Downloading"));
}

// No network at a change: the tile goes and none comes. A pin mismatch fails like any network
// error and the cached tiles stay. With ads removed the list view switches itself off.
TEST_F(TileTest, OfflinePinMismatchAndRemovedAds) {
  CrossPromoSettings::publicKeyPins = {otherPin};
  CacheRectangle(Apps(2), {0, 1});
  MakeRectangle(0.2f);
  const Names shown = Changes(4);
  EXPECT_NE(shown.back(), "");
  EXPECT_TRUE(Log::Contains("MoreAppsPageRectangle: WWW error: "));
  EXPECT_TRUE(engine::AppData::Exists(kRectDesc));
  engine::Network::SetReachability(engine::NetworkReachability::NotReachable);
  EXPECT_EQ(Changes(2), (Names{"", ""}));

  TearDown();
  SetUp();
  engine::PlayerPrefs::SetInt("RemoveAds", RateUsDialog::kMarker);
  CacheRectangle(Apps(2), {0, 1});
  MakeRectangle(0.2f);
  RunFrames(3);
  EXPECT_FALSE(slot->activeSelf());
  engine::PlayerPrefs::DeleteKey("RemoveAds");
}

// The native-ad variant: its own cache files, a new delay of 5 to 14 whole seconds at each
// change, and "SamePackageName" for the running game's own app.
TEST_F(PromoTest, NativeAdTilesDrawTheirDelayAndSkipTheRunningGame) {
  auto apps = Apps(1);
  apps[0].id = "com.studio.shooter";
  Serve("desc.json", Descriptor(1, apps));
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject::Create("NativePromo")->AddComponent<MoreAppsHandlerNativeAds>();
  auto* slot = engine::GameObject::Create("NativeTile");
  slot->AddComponent<engine::RectTransform>()->SetParent(canvas->transform(), false);
  auto* templ = engine::GameObject::Create("Tile");
  templ->SetActive(false);
  templ->AddComponent<engine::RectTransform>();
  auto* view = templ->AddComponent<MoreAppsPageNativeAds::ItemViewNativeAds>();
  view->btnNativeAds = templ->AddComponent<engine::Button>();
  auto* list = slot->AddComponent<MoreAppsPageNativeAds::MoreAppsScrollControllerNativeAds>();
  list->_itemTemplate = view;
  auto* timer = slot->AddComponent<RandomActivationNative>();
  timer->masControllerNative = list;
  ASSERT_TRUE(RunUntil([] { return engine::AppData::Exists("NativeAdsMoreAppIcon_0.png"); }));
  ASSERT_TRUE(engine::AppData::Exists("Pellam_MoreAppsNativeAds.json"));
  std::set<float> delays;
  for (int i = 0; i < 2000; ++i) {
    rt->Tick();
    delays.insert(timer->waitTime);
  }
  for (float d : delays) EXPECT_TRUE(d >= 5.0f && d <= 14.0f && d == static_cast<float>(static_cast<int>(d))) << d;
  EXPECT_GT(delays.size(), 1u);
  EXPECT_TRUE(Log::Contains("SamePackageName"));
  EXPECT_EQ(slot->transform()->childCount(), 0);
}

}  // namespace
}  // namespace promotest
