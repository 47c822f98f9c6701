/*
 * Takes the simulated remote config from defaults through fetch to activation, with documents from
 * a file or a local HTTP server. Each operation returns a ServiceTask that the tests wait for
 * before reading values. Fetched values stay apart until Activate makes them current, and a key
 * missing from the document falls back to its default. The failure tests check that a refused
 * document leaves the current values alone.
 */
#include "engine/services/SimulatedRemoteConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../io/IoTestSupport.h"
#include "../net/LocalServer.h"
#include "engine/net/HttpClient.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// The defaults the game hands the service, in its order.
const ConfigDefaults kGameDefaults = {{"IsGPBanner", std::string("0")},
                                      {"IsMMBanner", true},
                                      {"IsBigBanner", true},
                                      {"IsInterstitial", true},
                                      {"lsRewarded", true}};

class RemoteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::Clear(); }
  // Writes the document and returns settings that point to it. The temporary stream closes at the
  // end of its statement, so the text is complete on disk before any fetch. Each call overwrites
  // the same file, so a config made earlier in the test would read the new text on its next fetch.
  SimulatedRemoteConfigSettings FromFile(const std::string& json) {
    std::ofstream(dir / "remote.json") << json;
    SimulatedRemoteConfigSettings s;
    s.sourceFile = (dir / "remote.json").string();
    s.delaySeconds = 0.005f;
    return s;
  }
  // Waits in real time until the task has ended, whichever way it ended. Callers check isCompleted
  // or isFaulted themselves where the outcome matters.
  template <class T>
  static bool Finish(const ServiceTask<T>& task) {
    return testutil::WaitFor([&] { return task.isDone(); });
  }
  testutil::TempFolder dir;
};

TEST_F(RemoteConfigTest, DefaultsThenFetchThenActivateGiveTypedValues) {
  SimulatedRemoteConfig rc(FromFile(R"({"IsGPBanner": "2", "IsMMBanner": false, "Count": 3, "Ratio": 0.5})"));
  auto deps = rc.CheckAndFixDependencies();
  ASSERT_TRUE(Finish(deps));
  EXPECT_EQ(deps.result(), DependencyStatus::Available);
  ASSERT_TRUE(Finish(rc.SetDefaults(kGameDefaults)));
  EXPECT_TRUE(rc.GetValue("IsMMBanner").BooleanValue());
  EXPECT_EQ(rc.GetValue("IsMMBanner").source(), ValueSource::DefaultValue);
  EXPECT_EQ(rc.GetValue("IsGPBanner").StringValue(), "0");

  auto fetch = rc.Fetch(std::chrono::seconds(0));
  ASSERT_TRUE(Finish(fetch));
  EXPECT_TRUE(fetch.isCompleted()) << fetch.error();
  EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Success);
  // The document says false, so still reading true shows that the fetch alone changed nothing.
  EXPECT_TRUE(rc.GetValue("IsMMBanner").BooleanValue()) << "fetched values wait for activation";

  auto activate = rc.Activate();
  ASSERT_TRUE(Finish(activate));
  EXPECT_TRUE(activate.result());
  EXPECT_FALSE(rc.GetValue("IsMMBanner").BooleanValue());
  EXPECT_EQ(rc.GetValue("IsMMBanner").source(), ValueSource::RemoteValue);
  EXPECT_EQ(rc.GetValue("IsGPBanner").StringValue(), "2");
  // The document has no such key, so the default survives activation.
  EXPECT_TRUE(rc.GetValue("IsBigBanner").BooleanValue());
  EXPECT_EQ(rc.GetValue("IsBigBanner").source(), ValueSource::DefaultValue);
  EXPECT_EQ(rc.GetValue("Count").LongValue(), 3);
  EXPECT_EQ(rc.GetValue("Ratio").DoubleValue(), 0.5);
  // Neither the document nor the defaults know this key. It reads as false and empty text, and the
  // source tells that apart from a real value.
  EXPECT_EQ(rc.GetValue("Missing").source(), ValueSource::StaticValue);
  EXPECT_FALSE(rc.GetValue("Missing").BooleanValue());
  EXPECT_EQ(rc.GetValue("Missing").StringValue(), "");

  auto again = rc.Activate();
  ASSERT_TRUE(Finish(again));
  EXPECT_FALSE(again.result()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, ValuesReadTheWayTheServiceReadsThem) {
  struct Case {
    std::string text;
    bool boolean;
    int64_t whole;
    double number;
  };
  const Case cases[] = {{"true", true, 0, 0},  {"TRUE", true, 0, 0}, {"1", true, 1, 1},      {"yes", true, 0, 0},
                        {"on", true, 0, 0},    {"0", false, 0, 0},   {"false", false, 0, 0}, {"", false, 0, 0},
                        {"2", false, 2, 2},    {"-7", false, -7, -7}, {"2.5", false, 0, 2.5}, {"abc", false, 0, 0}};
  // Each text is read in three ways. BooleanValue knows particular words, so "2" is false although
  // it is not zero. LongValue needs the whole text to be an integer: "2.5" gives 0, not 2.
  for (const auto& c : cases) {
    ConfigValue v(c.text, ValueSource::RemoteValue);
    EXPECT_EQ(v.BooleanValue(), c.boolean) << "'" << c.text << "'";
    EXPECT_EQ(v.LongValue(), c.whole) << "'" << c.text << "'";
    EXPECT_EQ(v.DoubleValue(), c.number) << "'" << c.text << "'";
  }
}

TEST_F(RemoteConfigTest, ABadDocumentFailsTheFetchAndKeepsTheActiveValues) {
  // The wrong kinds name the document and the key, and none of the document is kept.
  const std::pair<const char*, std::string> cases[] = {
      {"not JSON", "{\"IsMMBanner\": tru"},
      {"not an object", "[true, false]"},
      {"empty", ""},
      {"over the size cap", "{\"Big\": \"" + std::string(300000, 'x') + "\"}"},
      {"remote.json: \"Nested\": expected true or false, a number or a string, got an object",
       R"({"IsMMBanner": false, "Nested": {"a": 1}})"},
      {"remote.json: \"List\": expected true or false, a number or a string, got a list", R"({"IsMMBanner": false, "List": [1, 2]})"},
      {"remote.json: \"Gone\": expected true or false, a number or a string, got null", R"({"IsMMBanner": false, "Gone": null})"},
      {"remote.json: \"\": a key needs 1 to 256 characters", R"({"IsMMBanner": false, "": 1})"},
      {"remote.json: the document is not a JSON document (number overflow parsing '1e400'", R"({"IsMMBanner": false, "Far": 1e400})"},
      {"remote.json: the document is nested deeper than 256 levels",
       "{\"IsMMBanner\": false, \"Deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  // Where a document sets IsMMBanner to false beside a bad entry, the default of true has to
  // survive, which shows that the good part was not kept either. A text that begins with
  // "remote.json" is also the log message to expect; the others are just labels.
  for (const auto& [what, text] : cases) {
    // Each case counts its own lines, so those of the case before must go.
    Log::Clear();
    SimulatedRemoteConfig rc(FromFile(text));
    ASSERT_TRUE(Finish(rc.SetDefaults(kGameDefaults)));
    auto fetch = rc.Fetch(std::chrono::seconds(0));
    ASSERT_TRUE(Finish(fetch)) << what;
    EXPECT_TRUE(fetch.isFaulted()) << what;
    EXPECT_EQ(rc.Info().lastFetchStatus, LastFetchStatus::Failure) << what;
    EXPECT_EQ(rc.Info().lastFetchFailureReason, FetchFailureReason::Error) << what;
    EXPECT_EQ(Log::Count("fetch failed"), 1) << what;
    // Counted before FetchAndActivate below, which reads the same bad document again and could log
    // the same message a second time.
    if (std::string(what).find("remote.json") != std::string::npos) {
      EXPECT_EQ(Log::Count(what), 1) << what;
    }
    // A failed fetch faults the combined task too, and the defaults stay in force.
    auto activate = rc.FetchAndActivate();
    ASSERT_TRUE(Finish(activate));
    EXPECT_TRUE(activate.isFaulted()) << what;
    EXPECT_TRUE(rc.GetValue("IsMMBanner").BooleanValue()) << what;
  }
}

TEST_F(RemoteConfigTest, FetchesAreCachedThrottledOrRefusedAsConfigured) {
  auto settings = FromFile(R"({"IsGPBanner": "1"})");
  SimulatedRemoteConfig rc(settings);
  ASSERT_TRUE(Finish(rc.FetchAndActivate()));
  EXPECT_EQ(rc.GetValue("IsGPBanner").StringValue(), "1");
  // The source changes behind the config's back, so the value read next tells whether a fetch
  // really went to the file.
  std::ofstream(dir / "remote.json") << R"({"IsGPBanner": "2"})";
  // The last successful fetch is moments old, well within 3600 seconds, so the file is not read
  // again and "1" stays.
  ASSERT_TRUE(Finish(rc.Fetch(std::chrono::seconds(3600))));
  ASSERT_TRUE(Finish(rc.Activate()));
  EXPECT_EQ(rc.GetValue("IsGPBanner").StringValue(), "1") << "a fresh fetch is not repeated";
  ASSERT_TRUE(Finish(rc.FetchAndActivate()));
  EXPECT_EQ(rc.GetValue("IsGPBanner").StringValue(), "2") << "a zero cache lifetime asks again";

  // Settings are handed over at construction, so each variation gets a config of its own.
  settings.throttled = true;
  SimulatedRemoteConfig throttled(settings);
  auto t = throttled.Fetch(std::chrono::seconds(0));
  ASSERT_TRUE(Finish(t));
  EXPECT_TRUE(t.isFaulted());
  EXPECT_EQ(throttled.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_GT(throttled.Info().throttledEndTime, std::chrono::system_clock::now());

  settings.throttled = false;
  settings.dependencyStatus = DependencyStatus::UnavailableOther;
  SimulatedRemoteConfig unavailable(settings);
  auto deps = unavailable.CheckAndFixDependencies();
  ASSERT_TRUE(Finish(deps));
  // A missing dependency is reported as the task's result, so callers have to look at the status
  // itself.
  EXPECT_STREQ(DependencyStatusName(deps.result()), "UnavailableOther");

  // Default settings name neither a file nor a URL, and the fetch ends with an error instead of
  // staying pending.
  SimulatedRemoteConfig nowhere(SimulatedRemoteConfigSettings{});
  auto none = nowhere.Fetch(std::chrono::seconds(0));
  ASSERT_TRUE(Finish(none));
  EXPECT_NE(none.error().find("no source"), std::string::npos);
}

TEST_F(RemoteConfigTest, TheDocumentComesFromAUrl) {
  if (testutil::FindProgram("python3").empty()) GTEST_SKIP() << "python3 is not installed; it serves the document";
  std::ofstream(dir / "config.json") << R"({"lsRewarded": false})";
  testutil::LocalServer server;
  std::string error;
  ASSERT_TRUE(server.Start({"--files", dir.path().string()}, error)) << error;
  Runtime rt;  // marks this thread as the main thread: the SDK thread does the download
  rt.System<HttpClient>();
  SimulatedRemoteConfigSettings s;
  s.sourceUrl = server.Url("/files/config.json");
  s.delaySeconds = 0.0f;
  SimulatedRemoteConfig rc(s);
  auto fa = rc.FetchAndActivate();
  ASSERT_TRUE(Finish(fa));
  EXPECT_TRUE(fa.result()) << fa.error();
  EXPECT_FALSE(rc.GetValue("lsRewarded").BooleanValue());
  EXPECT_EQ(rc.GetValue("lsRewarded").source(), ValueSource::RemoteValue);

  s.sourceUrl = server.Url("/files/missing.json");
  SimulatedRemoteConfig missing(s);
  auto f = missing.Fetch(std::chrono::seconds(0));
  ASSERT_TRUE(Finish(f));
  // The HTTP status ends up in the task's error text, where a caller can read it.
  EXPECT_NE(f.error().find("HTTP error 404"), std::string::npos) << f.error();
}

TEST_F(RemoteConfigTest, ContinuationsOnTheMainThreadSeeTheFetchedValues) {
  Runtime rt;
  SimulatedRemoteConfig rc(FromFile(R"({"IsInterstitial": false})"));
  std::thread::id ranOn;
  // Starts as true so that false can only have come from the fetched document.
  bool interstitials = true;
  rc.FetchAndActivate().ContinueWithOnMainThreadUnowned([&](const ServiceTask<bool>&) {
    ranOn = std::this_thread::get_id();
    interstitials = rc.GetValue("IsInterstitial").BooleanValue();
  });
  // Each polling step runs a frame, because the continuation waits in the main-thread queue until
  // a Tick runs it. The thread id doubles as the done flag and needs no lock, being written and
  // read on this thread.
  testutil::WaitFor([&] { return ranOn != std::thread::id(); }, 5.0, [&] { rt.Tick(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  EXPECT_FALSE(interstitials);
}

}  // namespace
}  // namespace engine
