#pragma once
#include <nlohmann/json.hpp>
#include <string>

// Deployment settings of the publisher's accounts and pages: the ad unit identifiers, the video
// network's game identifier, the links the menu opens, and the debug-keys switch. Our own values
// are the defaults below; a deployment replaces any of them in the content file
// "settings/deployment.json", one JSON object whose keys are the field names:
//   { "rewardedAdID": "ca-app-pub-.../...", "rateUsURL": "https://...", "debugKeys": false }
// Every value is checked for its kind (and links for http(s) with a host); a bad value or an
// unknown key is logged with the file and the key, and then none of the file is taken. Tests and the
// runner may set the fields directly or Apply() a document of their own.
struct AdsIDS {
  // Test mode of the video-ad network (test ads only). A setting for testers' builds: release
  // builds keep it off whatever the file says.
  static bool videoAdTesting;
  static std::string videoAdGameID;
  static std::string bannerIDLeftTop;
  static std::string bannerIDRightTop;
  static std::string bannerIDCenterTop;
  static std::string bigBannerID;
  static std::string interstitialAdIDMediation;
  static std::string interstitialAdIDWithoutMediation;
  static std::string rewardedAdID;
  // Store page of this game, the developer's store page, the privacy policy.
  static std::string rateUsURL;
  static std::string moreGamesURL;
  static std::string privacyPolicyURL;
  // This game's package identifier in the app store: the running app's identity (AppIdentity),
  // which the rate dialog's store link names.
  static std::string packageName;
  // Keyboard shortcuts for testers (the menu's P pays a video reward). Off unless a deployment
  // turns it on; release builds keep it off whatever the file says.
  static bool debugKeys;
  // What the debug shortcuts ask: debugKeys, and never in a release build.
  static bool DebugKeysOn() {
#ifdef NDEBUG
    return false;
#else
    return debugKeys;
#endif
  }

  static bool VideoAdTestingOn() {
#ifdef NDEBUG
    return false;
#else
    return videoAdTesting;
#endif
  }

  static constexpr const char* kFile = "settings/deployment.json";

  // Reads kFile the first time it is called (a missing file keeps the defaults, quietly).
  static void LoadOnce();
  // Takes the values of `doc` when every one is valid; otherwise logs each refused key and takes
  // none, returning false. `label` names the source in log lines.
  static bool Apply(const nlohmann::json& doc, const std::string& label);
  static bool ApplyText(const std::string& text, const std::string& label);
  // Back to our defaults; the next LoadOnce reads the file again.
  static void Reset();
  // http or https with a host, nothing else (no store or file links).
  static bool IsWebLink(const std::string& url);

 private:
  static bool loaded_;
};
