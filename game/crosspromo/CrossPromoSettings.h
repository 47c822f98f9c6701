#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Deployment settings of the cross-promotion pages, from the content file
// "settings/crosspromo.json" (one JSON object; every key is checked, and a file with a bad value
// is logged and none of it is taken):
//   configFileUrl  - https address of the publisher's app descriptor
//   iconHosts      - the only hosts icons are fetched from (https only)
//   publicKeyPins  - "sha256//<base64>" pins of the descriptor server's public key: the current
//                    key and the next one, so a key change needs no new build
// Nothing here is a secret: pins are hashes of public keys.
class CrossPromoSettings {
 public:
  static std::string configFileUrl;
  static std::vector<std::string> iconHosts;
  static std::vector<std::string> publicKeyPins;

  static constexpr const char* kFile = "settings/crosspromo.json";
  static constexpr size_t kMaxPins = 4;

  // Reads kFile the first time it is called (a missing file keeps the defaults).
  static void LoadOnce();
  static bool Apply(const nlohmann::json& doc, const std::string& label);
  static bool ApplyText(const std::string& text, const std::string& label);
  static void Reset();

  // The pins in libcurl's form, ';' between them; empty when there are none.
  static std::string PinnedKeys();
  static bool IsIconHostAllowed(const std::string& host);
  static bool IsPin(const std::string& pin);

 private:
  static bool loaded_;
};
