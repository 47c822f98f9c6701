/*
 * Checks which links may reach the platform's opener, how the desktop opener acts when headless
 * and when it starts a command, and which package names are accepted. A link is judged first, then
 * either logged or passed to the command as an argument. The package name is process-wide state
 * that store links are built from, so the test that changes it puts the default back.
 */
#include "engine/services/DesktopUrlOpener.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../io/IoTestSupport.h"
#include "../net/LocalServer.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"

namespace engine {
namespace {

TEST(UrlOpener, OnlyWebAndStoreLinksAreHandedOn) {
  const std::pair<std::string, bool> cases[] = {
      {"https://example.invalid/privacy", true},
      {"http://example.invalid/a?b=c#d", true},
      {"market://details?id=com.studio.shooter", true},
      {"market://details?id=com.studio.shooter&x=1", false},
      {"market://details?id=", false},
      {"market://search?q=shooter", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"intent://scan/#Intent;end", false},
      {"-h", false},
      {"https://", false},
      {"https://exa mple.invalid/", false},
      {"https://example.invalid/\n", false},
      {"", false},
      {"https://example.invalid/" + std::string(3000, 'a'), false},
  };
  for (const auto& [url, allowed] : cases) {
    // A fresh string for each link, because the reason is tested for emptiness: a refusal has to
    // fill it and an allowed link has to leave it empty.
    std::string why;
    EXPECT_EQ(UrlOpener::IsAllowed(url, why), allowed) << url;
    EXPECT_EQ(why.empty(), allowed) << url;
  }
}

TEST(UrlOpener, HeadlessItLogsTheLinkAndRefusalsSayWhy) {
  Log::Clear();
  DesktopUrlOpener opener;
  EXPECT_TRUE(opener.headless()) << "tests run on the headless platform";
  opener.SetCommand({"/nonexistent/never-run"});
  EXPECT_TRUE(opener.OpenURL(AppIdentity::StoreLink("com.studio.shooter")));
  EXPECT_EQ(Log::Count("OpenURL (headless, not opened): market://details?id=com.studio.shooter"), 1);
  EXPECT_FALSE(opener.OpenURL("file:///etc/passwd"));
  EXPECT_EQ(Log::Count("OpenURL: refused a link"), 1);
}

TEST(UrlOpener, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
  if (testutil::FindProgram("python3").empty()) GTEST_SKIP() << "python3 is not installed; it stands in for the opener";
  testutil::TempFolder dir;
  const auto out = dir / "argument.txt";
  DesktopUrlOpener opener;
  opener.SetHeadless(false);
  // The script writes every argument after the output path as a Python list, so a link split into
  // pieces would show up as several items.
  opener.SetCommand({"python3", "-c", "import sys; open(sys.argv[1], 'w').write(repr(sys.argv[2:]))", out.string()});
  const std::string url = "https://example.invalid/a?x=$(touch%20pwned);y=`id`&z='q'";
  ASSERT_TRUE(opener.OpenURL(url));
  // The command runs as its own process, so the file appears some time after OpenURL returns.
  // Opening it for writing creates it empty, hence the size check as well.
  ASSERT_TRUE(testutil::WaitFor([&] { return std::filesystem::exists(out) && std::filesystem::file_size(out) > 0; }));
  std::string got;
  std::getline(std::ifstream(out), got);
  // Python's repr uses double quotes here because the link holds single quotes and no double ones.
  EXPECT_EQ(got, "[\"" + url + "\"]");
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(AppIdentity, APackageIdentifierIsASettingThatMustLookLikeOne) {
  EXPECT_EQ(AppIdentity::packageName(), AppIdentity::kDefaultPackageName);
  const std::pair<std::string, bool> cases[] = {{"com.studio.shooter", true}, {"a.b", true},      {"com.a_b.c9", true},
                                                {"shooter", false},           {"com..a", false},   {".com.a", false},
                                                {"com.a.", false},            {"com.1a", false},   {"com.a-b", false},
                                                {"com.a&b=c", false},         {"", false}};
  for (const auto& [name, valid] : cases) EXPECT_EQ(AppIdentity::IsValidPackageName(name), valid) << name;
  Log::Clear();
  EXPECT_FALSE(AppIdentity::SetPackageName("com.a&id=evil"));
  EXPECT_EQ(Log::Count("is not a package identifier"), 1);
  EXPECT_TRUE(AppIdentity::SetPackageName("org.example.game"));
  EXPECT_EQ(AppIdentity::packageName(), "org.example.game");
  EXPECT_EQ(AppIdentity::StoreLink(AppIdentity::packageName()), "market://details?id=org.example.game");
  // Later tests in the same process, and the first expectation above, count on the default name.
  AppIdentity::SetPackageName(AppIdentity::kDefaultPackageName);
}

}  // namespace
}  // namespace engine
