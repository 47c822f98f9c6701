#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/ImageDecoder.h"
#include "engine/net/HttpRequest.h"

// The checks every piece of downloaded cross-promotion data passes before it is used: icon
// addresses, store identifiers, icon bytes, and the options of the two kinds of request.
class PromoSafety {
 public:
  static constexpr size_t kMaxIconBytes = 512u * 1024u;
  static constexpr int kMaxIconSide = 1024;
  static constexpr size_t kMaxDescriptorBytes = 64u * 1024u;
  static constexpr const char* kStoreLinkPrefix = "market://details?id=";

  // https only, no user part, and the host on the settings' allow-list.
  static bool IsIconUrlAllowed(const std::string& url);
  // The host of an https address (lower-cased), or empty when it has none.
  static std::string HostOf(const std::string& url);

  // A store package identifier: dot-separated parts of letters, digits and '_', each starting
  // with a letter, at least two parts, at most 255 characters.
  static bool IsStoreId(const std::string& id);
  // The fixed store prefix and the identifier, percent-encoded (empty for a bad identifier).
  static std::string StoreLink(const std::string& id);
  static std::string PercentEncode(const std::string& text);
  // Opens the store page of an identifier (refused with a log line when it is not one).
  static bool OpenStore(const std::string& id);

  // PNG or JPEG by their first bytes, at most kMaxIconBytes, decoding to at most 1024 x 1024.
  static bool CheckIconBytes(std::span<const uint8_t> bytes, std::string& why);
  static engine::ImageDecoder::Limits IconLimits();
  // A finished icon request: answered, its bytes an icon, written to `cachePath` in the app data
  // folder; each refusal logged (the tiles add their "could not load" line).
  static bool StoreIcon(const engine::HttpRequest& req, int position, const std::string& cachePath,
                        bool tileLines);

  // Icons: the body cap and no redirects (so never to another scheme or host); the client's
  // normal certificate checks.
  static engine::HttpOptions IconOptions();
  // The descriptor: its body cap, the pins of the settings on top of normal verification.
  static engine::HttpOptions DescriptorOptions(const std::string& pins);
};
