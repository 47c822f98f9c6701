#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include "../io/IoTestSupport.h"
#include "LocalServer.h"
#include "engine/net/Network.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace nettest {

// A behaviour that downloads its URL in a routine, the way game code does.
class Downloader : public engine::Behaviour {
  ENGINE_COMPONENT(Downloader, engine::Behaviour)
 public:
  std::string url;
  std::string result;
  bool finished = false;
  int framesWaited = 0;
  void Start() override { StartCoroutine(Download()); }
  engine::Routine Download() {
    auto req = engine::HttpClient::Get(url);
    co_await engine::WaitUntil([&] {
      ++framesWaited;
      return req->isDone();
    });
    result = req->ok() ? req->text() : "error: " + req->error();
    finished = true;
  }
};
ENGINE_REGISTER_NS(nettest, Downloader) {}

}  // namespace nettest

namespace engine {
namespace {

using testutil::LocalServer;

struct Servers {
  testutil::TempFolder dir;
  LocalServer plain, tls, wrongHost;
  std::string problem;
  std::string pem(const std::string& name) const { return (dir / (name + ".pem")).string(); }
};
Servers* gServers = nullptr;

class HttpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gServers = new Servers;
    Servers& s = *gServers;
    if (testutil::FindProgram("python3").empty() || testutil::FindProgram("openssl").empty()) {
      s.problem = "python3 or openssl is not installed; the HTTP tests need both for their local servers";
      return;
    }
    std::string error, pub;
    if (!testutil::MakeCertificate(s.dir.path(), "good", "IP:127.0.0.1") ||
        !testutil::MakeCertificate(s.dir.path(), "wrong", "DNS:wrong.invalid")) {
      s.problem = "openssl could not make the test certificates";
      return;
    }
    for (const char* name : {"good", "wrong"}) {
      testutil::RunProgram({"openssl", "x509", "-in", s.pem(name), "-pubkey", "-noout"}, &pub);
      std::ofstream(s.dir / (std::string(name) + ".pub")) << pub;
    }
    if (!s.plain.Start({}, error) ||
        !s.tls.Start({"--cert", s.pem("good"), "--key", (s.dir / "good.key").string()}, error) ||
        !s.wrongHost.Start({"--cert", s.pem("wrong"), "--key", (s.dir / "wrong.key").string()}, error))
      s.problem = error;
  }
  static void TearDownTestSuite() {
    delete gServers;
    gServers = nullptr;
  }
  void SetUp() override {
    if (!gServers->problem.empty()) GTEST_SKIP() << gServers->problem;
    HttpClient::SetSettings({});
    Network::ClearReachabilitySetting();
    Log::Clear();
  }
  void TearDown() override {
    HttpClient::SetSettings({});
    Network::ClearReachabilitySetting();
  }
  void Trust(const std::string& name) {
    HttpSettings s;
    s.caBundlePath = name.empty() ? "" : gServers->pem(name);
    HttpClient::SetSettings(s);
  }
  std::shared_ptr<HttpRequest> Fetch(const std::string& url, const HttpOptions& options = {}) {
    auto req = HttpClient::Get(url, options);
    testutil::WaitFor([&] { return req->isDone(); }, 10.0, [&] { rt.Tick(); });
    return req;
  }
  const Servers& servers() const { return *gServers; }
  Runtime rt;
};

HttpOptions Cap(size_t bytes) {
  HttpOptions o;
  o.maxBodyBytes = bytes;
  return o;
}
HttpOptions Timeout(float seconds) {
  HttpOptions o;
  o.timeoutSeconds = seconds;
  return o;
}
HttpOptions Redirects(int n) {
  HttpOptions o;
  o.maxRedirects = n;
  return o;
}
HttpOptions Pin(const std::string& pubFile) {
  HttpOptions o;
  o.pinnedPublicKey = pubFile;
  return o;
}

struct Case {
  const char* what;
  std::string url;
  HttpOptions options;
  std::string trust;  // the certificate named in the CA bundle setting
  long status;
  const char* errorHas;  // nullptr: the request succeeds
  std::string body = {};
  size_t bodySize = 0;
};

void Check(const Case& c, const HttpRequest& req) {
  ASSERT_TRUE(req.isDone()) << c.what;
  EXPECT_EQ(req.responseCode(), c.status) << c.what << ": " << req.error();
  if (!c.errorHas) {
    EXPECT_TRUE(req.ok()) << c.what << ": " << req.error();
    EXPECT_EQ(req.error(), "") << c.what;
  } else {
    EXPECT_FALSE(req.ok()) << c.what;
    EXPECT_NE(req.error().find(c.errorHas), std::string::npos) << c.what << ": " << req.error();
    EXPECT_EQ(Log::Count("failed: " + req.error()), 1) << c.what << ": one log line names the failure";
  }
  if (!c.body.empty()) {
    EXPECT_EQ(req.text(), c.body) << c.what;
  }
  if (c.bodySize) {
    EXPECT_EQ(req.bytes().size(), c.bodySize) << c.what;
  }
}

TEST_F(HttpTest, PlainHttpAnswersAndLimits) {
  const LocalServer& p = servers().plain;
  const Case cases[] = {
      {"text", p.Url("/text"), {}, "", 200, nullptr, "hello from the test server"},
      {"not found", p.Url("/status/404"), {}, "", 404, "HTTP error 404", "status 404"},
      {"server error", p.Url("/status/500"), {}, "", 500, "HTTP error 500", "status 500"},
      {"large body under the cap", p.Url("/bytes/300000"), {}, "", 200, nullptr, "", 300000},
      {"declared body over the cap", p.Url("/bytes/5000"), Cap(1000), "", 200, "1000-byte cap"},
      {"undeclared body over the cap", p.Url("/stream/5000"), Cap(1000), "", 200, "1000-byte cap"},
      {"slow body past the timeout", p.Url("/slow"), Timeout(0.4f), "", 200, "Timeout"},
      {"redirects within the limit", p.Url("/redirect/3"), {}, "", 200, nullptr, "landed"},
      {"redirects past the limit", p.Url("/redirect/3"), Redirects(2), "", 302, "redirects"},
      {"redirect to a file URL", p.Url("/redirect-to?url=file:///etc/passwd"), {}, "", 302, "protocol"},
      {"nothing listening", "http://127.0.0.1:1/text", {}, "", 0, "connect"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    Check(c, *Fetch(c.url, c.options));
  }
}

TEST_F(HttpTest, HttpsIsVerifiedAlways) {
  const LocalServer& t = servers().tls;
  const std::string plainAsTls = "https://127.0.0.1:" + std::to_string(servers().plain.port()) + "/text";
  const std::string downgrade = t.Url("/redirect-to?url=" + servers().plain.Url("/text"), true);
  const std::string goodPub = (servers().dir / "good.pub").string();
  const std::string wrongPub = (servers().dir / "wrong.pub").string();
  const std::string goodPin = testutil::PublicKeyPin(servers().dir.path(), "good");
  const std::string wrongPin = testutil::PublicKeyPin(servers().dir.path(), "wrong");
  ASSERT_EQ(goodPin.size(), 52u) << goodPin;
  ASSERT_NE(goodPin, wrongPin);
  const Case cases[] = {
      {"trusted certificate", t.Url("/text", true), {}, "good", 200, nullptr, "hello from the test server"},
      {"self-signed without the CA setting", t.Url("/text", true), {}, "", 0, "certificate problem"},
      {"trusted certificate for another host", servers().wrongHost.Url("/text", true), {}, "wrong", 0, "subject name"},
      {"a server that does not speak TLS", plainAsTls, {}, "good", 0, "SSL"},
      {"redirect from https down to http", downgrade, {}, "good", 302, "protocol"},
      {"pinned key that matches", t.Url("/text", true), Pin(goodPub), "good", 200, nullptr, "hello from the test server"},
      {"pinned key that differs", t.Url("/text", true), Pin(wrongPub), "good", 0, "pinned"},
      // A set of hashes (the current key and the next) passes when any one matches.
      {"one of several sha256 pins matches", t.Url("/text", true), Pin(wrongPin + ";" + goodPin), "good", 200, nullptr,
       "hello from the test server"},
      {"no sha256 pin of the set matches", t.Url("/text", true), Pin(wrongPin + ";" + wrongPin), "good", 0, "pinned"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    Trust(c.trust);
    Check(c, *Fetch(c.url, c.options));
  }
}

TEST_F(HttpTest, OnlyHttpAndHttpsUrlsStartAndRefusalsEndAtOnce) {
  const struct {
    std::string url;
    const char* errorHas;
  } cases[] = {
      {"ftp://127.0.0.1/file", "scheme 'ftp'"},   {"file:///etc/passwd", "scheme 'file'"},
      {"gopher://127.0.0.1/", "scheme 'gopher'"}, {"javascript:alert(1)", "malformed"},
      {"127.0.0.1/text", "malformed"},            {"", "malformed"},
      {"http://", "malformed"},                   {"http://exa mple.invalid/", "malformed"},
  };
  for (const auto& c : cases) {
    Log::Clear();
    auto req = HttpClient::Get(c.url);
    ASSERT_TRUE(req->isDone()) << c.url;
    EXPECT_NE(req->error().find(c.errorHas), std::string::npos) << c.url << ": " << req->error();
    EXPECT_EQ(Log::Count("HTTP GET"), 1) << c.url;
  }
  EXPECT_EQ(rt.System<HttpClient>().activeRequests(), 0u);
}

TEST_F(HttpTest, TheOfflineSettingFailsRequestsAtOnce) {
  Network::SetReachability(NetworkReachability::NotReachable);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::NotReachable);
  auto req = HttpClient::Get(servers().plain.Url("/text"));
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), "network not reachable");
  Network::SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_EQ(Network::internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  EXPECT_TRUE(Fetch(servers().plain.Url("/text"))->ok());
  Network::ClearReachabilitySetting();
  EXPECT_EQ(Network::internetReachability(), Network::DetectReachability());
}

TEST_F(HttpTest, ARoutineAwaitsTheRequestWhileFramesGoOn) {
  auto* go = GameObject::Create("Downloader");
  auto* d = go->AddComponent<nettest::Downloader>();
  d->url = servers().plain.Url("/text");
  testutil::WaitFor([&] { return d->finished; }, 10.0, [&] { rt.Tick(); });
  EXPECT_TRUE(d->finished);
  EXPECT_EQ(d->result, "hello from the test server");
  EXPECT_GT(d->framesWaited, 1) << "the answer comes through frames, not a blocking call";
}

TEST_F(HttpTest, FramesKeepRunningWhileABodyTricklesAndReportProgress) {
  auto req = HttpClient::Get(servers().plain.Url("/slow"));
  const int before = rt.time().frameCount;
  for (int i = 0; i < 5; ++i) rt.Tick();
  EXPECT_EQ(rt.time().frameCount, before + 5);
  EXPECT_FALSE(req->isDone()) << "a frame never waits for the network";
  ASSERT_TRUE(testutil::WaitFor([&] { return req->downloadedBytes() >= 2; }, 5.0, [&] { rt.Tick(); }));
  EXPECT_GT(req->downloadProgress(), 0.0f);
  EXPECT_LT(req->downloadProgress(), 1.0f) << req->downloadedBytes() << " of 50 bytes";
  req->Abort();
  EXPECT_TRUE(req->isDone());
  EXPECT_EQ(req->error(), "aborted");
  rt.Tick();
  EXPECT_EQ(rt.System<HttpClient>().activeRequests(), 0u);
}

TEST_F(HttpTest, WorkerThreadsFetchBlockingButTheMainThreadMayNot) {
  rt.System<HttpClient>();
  HttpResponse onWorker;
  std::thread worker([&] { onWorker = HttpClient::GetBlocking(servers().plain.Url("/text")); });
  worker.join();
  EXPECT_EQ(onWorker.status, 200);
  EXPECT_EQ(std::string(onWorker.body.begin(), onWorker.body.end()), "hello from the test server");
  EXPECT_EQ(onWorker.error, "");

  HttpResponse onMain = HttpClient::GetBlocking(servers().plain.Url("/text"));
  EXPECT_NE(onMain.error.find("not allowed on the main thread"), std::string::npos);

  HttpResponse refused;
  std::thread other([&] { refused = HttpClient::GetBlocking("file:///etc/passwd"); });
  other.join();
  EXPECT_NE(refused.error.find("scheme 'file'"), std::string::npos);
}

// A worker's Get is refused before it touches the runtime: no client is made from that thread,
// and the main thread stays the one whose requests run.
TEST_F(HttpTest, GetFromAWorkerIsRefusedAndLeavesTheRuntimeAlone) {
  ASSERT_EQ(rt.FindSystem<HttpClient>(), nullptr);
  std::shared_ptr<HttpRequest> fromWorker;
  std::thread worker([&] { fromWorker = HttpClient::Get(servers().plain.Url("/text")); });
  worker.join();
  ASSERT_TRUE(fromWorker->isDone());
  EXPECT_NE(fromWorker->error().find("requests start on the main thread"), std::string::npos) << fromWorker->error();
  EXPECT_EQ(rt.FindSystem<HttpClient>(), nullptr) << "no client made from the worker";

  auto onMain = Fetch(servers().plain.Url("/text"));
  EXPECT_EQ(onMain->error(), "");
  EXPECT_EQ(onMain->text(), "hello from the test server");
  HttpResponse blocking = HttpClient::GetBlocking(servers().plain.Url("/text"));
  EXPECT_NE(blocking.error.find("not allowed on the main thread"), std::string::npos) << "the main thread is still the main one";
}

TEST_F(HttpTest, RequestsStillRunningWhenTheRuntimeEndsFinishWithAnError) {
  std::shared_ptr<HttpRequest> req;
  {
    Runtime inner;
    req = HttpClient::Get(servers().plain.Url("/slow"));
    inner.Tick();
  }
  EXPECT_TRUE(req->isDone());
  EXPECT_NE(req->error().find("shut down"), std::string::npos);
}

TEST_F(HttpTest, LogLinesLeaveOutQueriesAndCredentials) {
  Fetch("http://user:secret@127.0.0.1:1/path?token=abc#frag");
  EXPECT_EQ(Log::Count("http://127.0.0.1:1/path failed"), 1) << (Log::Texts().empty() ? "" : Log::Texts()[0]);
  EXPECT_FALSE(Log::Contains("secret"));
  EXPECT_FALSE(Log::Contains("token"));
}

}  // namespace
}  // namespace engine
