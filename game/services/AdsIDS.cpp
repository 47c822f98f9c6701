/*
 * Keeps the deployment settings in static fields that start from built-in defaults and may be
 * replaced by a JSON document. LoadOnce reads the file and passes its text to ApplyText, which
 * parses it and hands the document to Apply. Apply works in two phases, checking every key and
 * then copying the values, so the fields don't end up half updated. The package name is also
 * passed on to AppIdentity, which has to stay in step with the field. Reset restores the defaults
 * and lets the file be read again.
 */
#include "game/services/AdsIDS.h"

#include <utility>
#include <vector>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/UrlOpener.h"

namespace {
struct Defaults {
  // The simulated ad network's test units; a deployment names its real ones.
  static constexpr const char* videoAdGameID = "sim-video-game";
  static constexpr const char* bannerIDLeftTop = "sim-banner-standard";
  static constexpr const char* bannerIDRightTop = "sim-banner-smart";
  static constexpr const char* bannerIDCenterTop = "sim-banner-menu";
  static constexpr const char* bigBannerID = "sim-banner-rectangle";
  static constexpr const char* interstitialAdIDMediation = "sim-interstitial-mediation";
  static constexpr const char* interstitialAdIDWithoutMediation = "sim-interstitial";
  static constexpr const char* rewardedAdID = "sim-rewarded";
  static constexpr const char* rateUsURL = "https://shooter.example.org/store/shooter";
  static constexpr const char* moreGamesURL = "https://shooter.example.org/store/developer";
  static constexpr const char* privacyPolicyURL = "https://shooter.example.org/privacy";
};
}  // namespace

// The text defaults come from the same constants here and in Reset, so changing one takes a single
// edit. A new field needs a line in both places.
bool AdsIDS::videoAdTesting = false;
std::string AdsIDS::videoAdGameID = Defaults::videoAdGameID;
std::string AdsIDS::bannerIDLeftTop = Defaults::bannerIDLeftTop;
std::string AdsIDS::bannerIDRightTop = Defaults::bannerIDRightTop;
std::string AdsIDS::bannerIDCenterTop = Defaults::bannerIDCenterTop;
std::string AdsIDS::bigBannerID = Defaults::bigBannerID;
std::string AdsIDS::interstitialAdIDMediation = Defaults::interstitialAdIDMediation;
std::string AdsIDS::interstitialAdIDWithoutMediation = Defaults::interstitialAdIDWithoutMediation;
std::string AdsIDS::rewardedAdID = Defaults::rewardedAdID;
std::string AdsIDS::rateUsURL = Defaults::rateUsURL;
std::string AdsIDS::moreGamesURL = Defaults::moreGamesURL;
std::string AdsIDS::privacyPolicyURL = Defaults::privacyPolicyURL;
std::string AdsIDS::packageName = engine::AppIdentity::kDefaultPackageName;
bool AdsIDS::debugKeys = false;
bool AdsIDS::loaded_ = false;

void AdsIDS::Reset() {
  videoAdTesting = false;
  videoAdGameID = Defaults::videoAdGameID;
  bannerIDLeftTop = Defaults::bannerIDLeftTop;
  bannerIDRightTop = Defaults::bannerIDRightTop;
  bannerIDCenterTop = Defaults::bannerIDCenterTop;
  bigBannerID = Defaults::bigBannerID;
  interstitialAdIDMediation = Defaults::interstitialAdIDMediation;
  interstitialAdIDWithoutMediation = Defaults::interstitialAdIDWithoutMediation;
  rewardedAdID = Defaults::rewardedAdID;
  rateUsURL = Defaults::rateUsURL;
  moreGamesURL = Defaults::moreGamesURL;
  privacyPolicyURL = Defaults::privacyPolicyURL;
  packageName = engine::AppIdentity::kDefaultPackageName;
  // Without this AppIdentity would keep the package name of the last applied document.
  engine::AppIdentity::SetPackageName(packageName);
  debugKeys = false;
  // Lets the next LoadOnce read the file again.
  loaded_ = false;
}

// Gives a plain yes or no; the reason that UrlOpener reports is dropped, as the caller logs its
// own wording.
bool AdsIDS::IsWebLink(const std::string& url) {
  std::string why;
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  return web && engine::UrlOpener::IsAllowed(url, why);
}

void AdsIDS::LoadOnce() {
  if (loaded_) return;
  // Set before reading, so a missing or refused file isn't tried again on each call, and fields
  // set directly after the first call aren't overwritten by a later one.
  loaded_ = true;
  std::string text, error;
  if (!engine::ContentPaths::ReadText(kFile, text, error)) return;  // no deployment file: our defaults
  ApplyText(text, kFile);
}

// Malformed text stops here with the parser's reason in the log; checking the settings themselves
// is left to Apply.
bool AdsIDS::ApplyText(const std::string& text, const std::string& label) {
  nlohmann::json doc;
  std::string why;
  if (!engine::JsonRead::Parse(text, doc, why)) {
    engine::Log::Error(label + ": " + why + "; the deployment settings keep their values");
    return false;
  }
  return Apply(doc, label);
}

// The document may name just some of the settings, and fields it doesn't mention keep their
// values. An empty object is accepted and changes no text setting.
bool AdsIDS::Apply(const nlohmann::json& doc, const std::string& label) {
  if (!doc.is_object()) {
    engine::Log::Error(label + ": expected one JSON object of settings; the deployment settings keep their values");
    return false;
  }
  // Selects the extra check a text value gets: none for Plain, IsWebLink for Link, and the
  // AppIdentity format check for Package.
  enum class Kind { Plain, Link, Package };
  struct Text {
    const char* key;
    std::string* field;
    Kind kind;
  };
  // Ties each JSON key to its field and check. A new text setting needs a row here, or its key is
  // refused as unknown.
  const Text texts[] = {
      {"videoAdGameID", &videoAdGameID, Kind::Plain},
      {"bannerIDLeftTop", &bannerIDLeftTop, Kind::Plain},
      {"bannerIDRightTop", &bannerIDRightTop, Kind::Plain},
      {"bannerIDCenterTop", &bannerIDCenterTop, Kind::Plain},
      {"bigBannerID", &bigBannerID, Kind::Plain},
      {"interstitialAdIDMediation", &interstitialAdIDMediation, Kind::Plain},
      {"interstitialAdIDWithoutMediation", &interstitialAdIDWithoutMediation, Kind::Plain},
      {"rewardedAdID", &rewardedAdID, Kind::Plain},
      {"rateUsURL", &rateUsURL, Kind::Link},
      {"moreGamesURL", &moreGamesURL, Kind::Link},
      {"privacyPolicyURL", &privacyPolicyURL, Kind::Link},
      {"packageName", &packageName, Kind::Package},
  };
  struct Flag {
    const char* key;
    bool* field;
  };
  const Flag flags[] = {{"videoAdTesting", &videoAdTesting}, {"debugKeys", &debugKeys}};

  // Every key is checked before any is taken: a document with a bad value changes nothing.
  bool ok = true;
  // Records the failure without leaving the loop, so one pass logs every refused key.
  auto refuse = [&](const std::string& key, const std::string& why) {
    engine::Log::Error(label + ": setting \"" + key + "\" " + why + "; the file's settings are not applied");
    ok = false;
  };
  // Accepted values wait in these lists until the whole document has passed. Given {
  // "rewardedAdID": "a", "colour": 1 }, "a" is queued, "colour" is refused as unknown, and
  // rewardedAdID keeps its old value.
  std::vector<std::pair<std::string*, std::string>> takeTexts;
  std::vector<std::pair<bool*, bool>> takeFlags;
  for (const auto& [key, value] : doc.items()) {
    bool known = false;
    std::string why;
    for (const Text& t : texts) {
      if (key != t.key) continue;
      known = true;
      std::string text;
      if (!engine::JsonRead::Get(value, text, why)) refuse(key, "must be a string");
      else if (t.kind == Kind::Link && !IsWebLink(text)) refuse(key, "must be an http(s) link with a host");
      else if (t.kind == Kind::Package && !engine::AppIdentity::IsValidPackageName(text))
        refuse(key, "must be a package identifier (dot-separated parts of letters, digits and underscores)");
      else takeTexts.emplace_back(t.field, std::move(text));
    }
    for (const Flag& f : flags) {
      if (key != f.key) continue;
      known = true;
      bool flag = false;
      if (!engine::JsonRead::Get(value, flag, why)) refuse(key, "must be true or false");
      else takeFlags.emplace_back(f.field, flag);
    }
    if (!known) refuse(key, "is not a deployment setting");
  }
  if (!ok) return false;
  for (auto& [field, text] : takeTexts) *field = std::move(text);
  for (auto& [field, flag] : takeFlags) *field = flag;
  // Done even when the document names no package, so it also carries over a packageName that was
  // assigned directly to the field.
  engine::AppIdentity::SetPackageName(packageName);
#ifdef NDEBUG
  // Has to come after the copy above, which may just have switched these flags on.
  if (debugKeys) engine::Log::Warning(label + ": debugKeys is ignored in release builds");
  debugKeys = false;
  if (videoAdTesting) engine::Log::Warning(label + ": videoAdTesting is ignored in release builds");
  videoAdTesting = false;
#endif
  return ok;
}
