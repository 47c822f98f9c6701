/*
 * Runs the remote configuration component against a simulated service and checks which switches
 * end up in PlayerPrefs and what they do to the ads. A test writes a JSON document to a temporary
 * file, RunOnce installs a service reading it and starts the component, and the test then reads
 * the stored values. The service answers from another thread, so RunOnce waits for a log line and
 * for that thread to fall idle before anything is checked. The last test is separate and covers
 * the analytics object's shared instance.
 */
#include "game/services/RemoteConfig_Script.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "AdsFixture.h"
#include "engine/object/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/services/CallbackThread.h"
#include "engine/services/Services.h"
#include "engine/services/SimulatedRemoteConfig.h"
#include "game/services/IFAnalytics.h"

namespace adstest {

using engine::Log;
using engine::PlayerPrefs;

// Adds the document and start-up helpers to the ads fixture. The temporary files live as long as
// the test, so a service may read its document at any time until then.
class RemoteSwitchesTest : public AdsTest {
 protected:
  engine::SimulatedRemoteConfigSettings FromDocument(const std::string& json) {
    // The process id and a counter make the name unique, for example shooter-remote-4711-0.json
    // and then -1.json, so test processes running side by side and several documents in one test
    // do not overwrite each other.
    const auto path = std::filesystem::temp_directory_path() /
                      ("shooter-remote-" + std::to_string(::getpid()) + "-" + std::to_string(files_++) + ".json");
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(path) << json;
    paths_.push_back(path);
    engine::SimulatedRemoteConfigSettings s;
    s.sourceFile = path.string();
    s.delaySeconds = 0.0f;
    return s;
  }
  // One start of the component, run until `line` is logged (the SDK answers from its thread).
  void RunOnce(const engine::SimulatedRemoteConfigSettings& s, const std::string& line) {
    // Installed before the component exists, so that its start finds this service and not one from
    // an earlier run.
    engine::Services::Get().SetRemoteConfig(std::make_shared<engine::SimulatedRemoteConfig>(s));
    auto* go = engine::GameObject::Create("RemoteConfig");
    go->AddComponent<RemoteConfig_Script>();
    // The limit is real time, because the answer comes from a real thread. The loop ends at once
    // if the line is already in the log, so a test that starts the component again has to clear
    // the log first.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Log::Contains(line) && std::chrono::steady_clock::now() < end) {
      rt->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Log::Contains(line)) << line;
    // The activation is asked for just before that line and ends on the SDK's thread: wait for
    // it there (on a loaded machine it may take longer than a few frames), then run its
    // continuation on this thread.
    ASSERT_TRUE(engine::CallbackThread::WaitIdle(10.0));
    rt->RunFrames(5);
  }
  ~RemoteSwitchesTest() override {
    for (const auto& p : paths_) std::filesystem::remove(p);
  }

 private:
  int files_ = 0;
  std::vector<std::filesystem::path> paths_;
};

TEST_F(RemoteSwitchesTest, FetchedSwitchesAreStoredAndTurnAdKindsOff) {
  // A value different from the document's, so that reading 1 afterwards proves it was overwritten.
  PlayerPrefs::SetInt("IsGPBanner", 2);
  IAdManager* m = MakeManager();
  RunOnce(FromDocument(R"({"IsGPBanner": "1", "IsMMBanner": false, "IsBigBanner": false, "IsInterstitial": false, "lsRewarded": false})"),
          "Remote data loaded and ready (last fetch time ");
  EXPECT_TRUE(Log::Contains("RemoteConfig configured and ready!"));
  EXPECT_TRUE(Log::Contains("Fetch completed successfully!"));
  // The fallback of -1 tells a stored 0 from a key that was never written.
  for (const char* key : {"IsMMBanner", "IsBigBanner", "IsInterstitial", "lsRewarded"}) EXPECT_EQ(PlayerPrefs::GetInt(key, -1), 0) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("IsGPBanner"), 1);

  rt->RunSeconds(AdmobRewardedAd::kFirstRequestDelay + 0.1f);
  // Everything requested is marked as loaded, so the stored switches are what keeps the ads from
  // showing.
  for (auto& i : ads->interstitials) i->loaded = true;
  ads->rewardeds.at(0)->loaded = true;
  m->ShowAdmobInterstitial();
  m->ShowAdmobRewardedAd();
  m->ShowCenterTopBanner();
  m->ShowBigBanner(IAdManager::BigBannerEnum::LeftBottom);
  for (auto& i : ads->interstitials) EXPECT_EQ(i->shows, 0);
  EXPECT_EQ(ads->rewardeds[0]->shows, 0);
  EXPECT_TRUE(ads->banners.empty());

  // Switched on again by a later start.
  Log::Clear();
  RunOnce(FromDocument(R"({"IsInterstitial": true, "lsRewarded": true})"), "Remote data loaded and ready");
  EXPECT_EQ(PlayerPrefs::GetInt("IsInterstitial"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("IsMMBanner"), 1) << "a key the document leaves out takes its default";
  // The first run stored 1 here; the second document leaves the key out, so its default of 0
  // replaces it.
  EXPECT_EQ(PlayerPrefs::GetInt("IsGPBanner"), 0);
  // The same rewarded ad that was held back above, still loaded, is now shown.
  m->ShowAdmobRewardedAd();
  EXPECT_EQ(ads->rewardeds[0]->shows, 1);
}

TEST_F(RemoteSwitchesTest, ALevelBannerChoiceOtherThanZeroOneOrTwoStoresNothing) {
  for (const char* text : {"3", "", "01", "two"}) {
    // Reset for each text to a valid choice that is not the default, so both a parsed value and a
    // fallback to 0 would be noticed. The text "01" would count as 1 if it were read as a number.
    PlayerPrefs::SetInt("IsGPBanner", 2);
    Log::Clear();
    RunOnce(FromDocument(std::string(R"({"IsGPBanner": ")") + text + "\"}"), "Remote data loaded and ready");
    EXPECT_EQ(PlayerPrefs::GetInt("IsGPBanner"), 2) << '"' << text << '"';
  }
}

TEST_F(RemoteSwitchesTest, AFailedStartStoresNothingAndSaysWhy) {
  struct Case {
    const char* what;
    std::function<void(engine::SimulatedRemoteConfigSettings&)> set;
    // RunOnce waits for the last entry, so the line that is logged last has to stand last.
    std::vector<std::string> lines;
  } cases[] = {
      {"dependencies missing", [](auto& s) { s.dependencyStatus = engine::DependencyStatus::UnavailableMissing; },
       {"Could not resolve all remote config dependencies: UnavailableMissing"}},
      {"no document", [](auto& s) { s.sourceFile = "/nonexistent/remote.json"; },
       {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
      {"throttled", [](auto& s) { s.throttled = true; }, {"Fetch encountered an error.", "Fetch throttled until "}},
  };
  for (const Case& c : cases) {
    Log::Clear();
    // The document would switch interstitials on if it were fetched, so the -1 below shows that
    // the failure stored nothing.
    auto s = FromDocument(R"({"IsInterstitial": true})");
    c.set(s);
    RunOnce(s, c.lines.back());
    for (const auto& line : c.lines) EXPECT_TRUE(Log::Contains(line)) << c.what << ": " << line;
    EXPECT_EQ(PlayerPrefs::GetInt("IsInterstitial", -1), -1) << c.what << ": a fresh install stays without ads";
  }
}

// No level banner: both top banners sit at the top centre, over the level's pause button.
TEST_F(RemoteSwitchesTest, TheShippedDocumentSwitchesEveryKindOnButTheLevelBanner) {
  std::string why;
  // Used only for its ready settings without delay; the source is then replaced by the shipped
  // document.
  auto s = FromDocument("{}");
  s.sourceFile = engine::ContentPaths::Resolve("settings/remote_config.json", why);
  ASSERT_FALSE(s.sourceFile.empty()) << why;
  RunOnce(s, "Remote data loaded and ready");
  for (const char* key : {"IsMMBanner", "IsBigBanner", "IsInterstitial", "lsRewarded"}) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
  EXPECT_EQ(PlayerPrefs::GetInt("IsGPBanner", -1), 0);
}

TEST_F(AdsTest, TheAnalyticsFacadeIsTheLastOneMade) {
  auto* a = engine::GameObject::Create("A")->AddComponent<IFAnalytics>();
  EXPECT_EQ(IFAnalytics::Instance.Get(), a);
  auto* b = engine::GameObject::Create("B")->AddComponent<IFAnalytics>();
  // The newest instance takes over, unlike the ad manager, where the first one stays.
  EXPECT_EQ(IFAnalytics::Instance.Get(), b);
  b->LevelStartEvent("1");  // goes nowhere, and does not fail
}

}  // namespace adstest
