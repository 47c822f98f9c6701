/*
 * Gives each ad test a known starting state and puts the shared state back afterwards. The
 * constructor resets the static settings, log and events before it creates the runtime, then
 * installs the fake networks that a manager will find when it starts. The destructor takes the
 * runtime down first and clears the shared state after it, so nothing the objects do while going
 * away is carried into the next test.
 */
#include "AdsFixture.h"

#include <unistd.h>

#include <atomic>

#include "engine/io/AppData.h"
#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/services/AdOverlay.h"
#include "engine/services/Services.h"
#include "game/services/AdsIDS.h"

namespace adstest {

// These events are static, so a subscriber left behind by one test would still be called in the
// next.
static void ClearAdEvents() {
  IAdManager::OnRewardedAdCompleteEvent.Clear();
  AdmobRewardedAd::OnRewardedAdCompleted.Clear();
  IVideoAds::OnRewardedAdCompleteEvent.Clear();
}

AdsTest::AdsTest() {
  static std::atomic<int> counter{0};
  // The process id keeps parallel runs apart and the counter keeps tests within one run apart:
  // process 812 gets shooter-ads-812-0, then shooter-ads-812-1. A folder left by an earlier
  // process with the same id is removed below.
  dir_ = std::filesystem::temp_directory_path() / ("shooter-ads-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  engine::AppData::SetRoot(dir_);
  engine::Log::Clear();
  engine::AdOverlay::Clear();
  engine::Network::SetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
  ClearAdEvents();
  AdsIDS::Reset();
  rt = std::make_unique<engine::Runtime>();
  ads = std::make_shared<FakeAds>();
  video = std::make_shared<FakeVideoAds>();
  engine::Services::Get().SetAds(ads);
  engine::Services::Get().SetVideoAds(video);
}

AdsTest::~AdsTest() {
  rt.reset();
  engine::AdOverlay::Clear();
  engine::Network::ClearReachabilitySetting();
  ClearAdEvents();
  AdsIDS::Reset();
  engine::AppData::SetRoot({});
  std::error_code ec;
  // The overload with an error code does not throw, which matters because an exception leaving a
  // destructor would end the whole test run.
  std::filesystem::remove_all(dir_, ec);
}

IAdManager* AdsTest::MakeManager(const std::string& name) {
  auto* go = engine::GameObject::Create(name);
  // The object stays off while it is put together, so its components do not start before the
  // manager's references to them are filled in.
  go->SetActive(false);
  auto* m = go->AddComponent<IAdManager>();
  m->leftTopBannerScript = go->AddComponent<LeftTopBannerScript>();
  m->rightTopBannerScript = go->AddComponent<RightTopBannerScript>();
  m->centerTopBannerScript = go->AddComponent<CenterTopBannerScript>();
  m->bigBannerScript = go->AddComponent<BigBanner>();
  m->admobInterstitial = go->AddComponent<AdmobInterstitial>();
  m->admobInterstitialNoMediation = go->AddComponent<AdmobInterstitialNoMed>();
  m->admobRewardedScript = go->AddComponent<AdmobRewardedAd>();
  m->videoAdScript = go->AddComponent<IVideoAds>();
  go->SetActive(true);
  rt->Tick();
  return m;
}

void AdsTest::Switches(int on) {
  // RemoveAds is not among these keys; tests that need it set it themselves.
  for (const char* key : {"IsMMBanner", "IsBigBanner", "IsInterstitial", "lsRewarded"}) engine::PlayerPrefs::SetInt(key, on);
}

}  // namespace adstest
