/*
 * Holds the static settings of the cross-promotion pages, starting from built-in defaults.
 * LoadOnce reads the content file and passes its text to ApplyText, which parses it and calls
 * Apply; Apply checks each key into local copies and assigns them only when the whole object is
 * good. PinnedKeys and IsIconHostAllowed then answer from the current values. The fields are
 * public and shared by the whole process, so LoadOnce has to run before a reader that wants the
 * file's values.
 */
#include "game/crosspromo/CrossPromoSettings.h"

#include <cctype>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"

namespace {
// The shipped file names the real values; these only keep a build without it from fetching
// anything useful (the pins match no key).
const char* const kPromoDefaultUrl = "https://promo.shooter.example.org/moreapps/descriptor.json";
const char* const kPromoDefaultHost = "promo.shooter.example.org";
const char* const kPromoDefaultPin = "sha256//AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=";

// Takes lower case only, because IsIconHostAllowed compares hosts byte for byte. "a-1.b" passes;
// "A.b", ".b" and "a..b" do not.
bool IsHostName(const std::string& host) {
  if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.') return false;
  for (unsigned char c : host)
    if (!(std::islower(c) || std::isdigit(c) || c == '-' || c == '.')) return false;
  return host.find("..") == std::string::npos;
}

bool IsHttpsWithHost(const std::string& url) {
  const std::string scheme = "https://";
  if (url.rfind(scheme, 0) != 0 || url.size() > 2048) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return false;
  const size_t end = url.find_first_of("/?#", scheme.size());
  const std::string authority = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
  return !authority.empty() && authority.find('@') == std::string::npos && authority.front() != ':';
}
}  // namespace

std::string CrossPromoSettings::configFileUrl = kPromoDefaultUrl;
std::vector<std::string> CrossPromoSettings::iconHosts = {kPromoDefaultHost};
std::vector<std::string> CrossPromoSettings::publicKeyPins = {kPromoDefaultPin};
bool CrossPromoSettings::loaded_ = false;

void CrossPromoSettings::Reset() {
  configFileUrl = kPromoDefaultUrl;
  iconHosts = {kPromoDefaultHost};
  publicKeyPins = {kPromoDefaultPin};
  loaded_ = false;
}

void CrossPromoSettings::LoadOnce() {
  if (loaded_) return;
  // Set before the read, so a missing or bad file is not tried again on later calls; only Reset
  // makes the next call read it anew.
  loaded_ = true;
  std::string text, error;
  if (!engine::ContentPaths::ReadText(kFile, text, error)) return;
  ApplyText(text, kFile);
}

bool CrossPromoSettings::ApplyText(const std::string& text, const std::string& label) {
  nlohmann::json doc;
  std::string why;
  if (!engine::JsonRead::Parse(text, doc, why)) {
    engine::Log::Error(label + ": " + why + "; the cross-promotion settings keep their values");
    return false;
  }
  return Apply(doc, label);
}

bool CrossPromoSettings::IsPin(const std::string& pin) {
  // sha256// and the base64 of 32 bytes: 43 characters and one '='.
  const std::string prefix = "sha256//";
  // 8 characters of prefix and 44 of base64 make 52; the loop then checks indexes 8 to 50, leaving
  // the '=' at 51.
  if (pin.size() != prefix.size() + 44 || pin.rfind(prefix, 0) != 0 || pin.back() != '=') return false;
  for (size_t i = prefix.size(); i + 1 < pin.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(pin[i]);
    if (!(std::isalnum(c) || c == '+' || c == '/')) return false;
  }
  return true;
}

bool CrossPromoSettings::Apply(const nlohmann::json& doc, const std::string& label) {
  if (!doc.is_object()) {
    engine::Log::Error(label + ": expected one JSON object of settings; the cross-promotion settings keep their values");
    return false;
  }
  bool ok = true;
  // Only logs and clears ok, so the loop goes on and one pass reports every bad key.
  auto refuse = [&](const std::string& key, const std::string& why) {
    engine::Log::Error(label + ": setting \"" + key + "\" " + why + "; the file's settings are not applied");
    ok = false;
  };
  auto readList = [&](const nlohmann::json& value, const std::string& key, std::vector<std::string>& out,
                      bool (*valid)(const std::string&), const char* what) {
    if (!value.is_array() || value.empty()) return refuse(key, "must be a non-empty list");
    for (const auto& v : value) {
      std::string s, why;
      if (!engine::JsonRead::Get(v, s, why) || !valid(s)) return refuse(key, std::string("must list ") + what);
      out.push_back(s);
    }
  };
  // Work on copies: a key the file leaves out keeps its present value, and a refusal at a late key
  // leaves the earlier ones unapplied.
  std::string url = configFileUrl;
  std::vector<std::string> hosts, pins;
  bool hasHosts = false, hasPins = false;
  for (const auto& [key, value] : doc.items()) {
    std::string why;
    if (key == "configFileUrl") {
      if (!engine::JsonRead::Get(value, url, why) || !IsHttpsWithHost(url)) refuse(key, "must be an https link with a host");
    } else if (key == "iconHosts") {
      hasHosts = true;
      readList(value, key, hosts, &IsHostName, "host names (lower case)");
    } else if (key == "publicKeyPins") {
      hasPins = true;
      readList(value, key, pins, &IsPin, "\"sha256//<base64>\" pins");
      // The 4 in the message is plain text and has to change along with kMaxPins.
      if (pins.size() > kMaxPins) refuse(key, "holds more than 4 pins");
    } else {
      refuse(key, "is not a cross-promotion setting");
    }
  }
  if (!ok) return false;
  configFileUrl = url;
  if (hasHosts) iconHosts = hosts;
  if (hasPins) publicKeyPins = pins;
  return true;
}

std::string CrossPromoSettings::PinnedKeys() {
  std::string out;
  for (const auto& p : publicKeyPins) {
    if (!IsPin(p)) continue;  // set from code past the checks: never hand libcurl a path instead
    if (!out.empty()) out += ';';
    out += p;
  }
  return out;
}

bool CrossPromoSettings::IsIconHostAllowed(const std::string& host) {
  for (const auto& h : iconHosts)
    if (h == host) return true;
  return false;
}
