/*
 * Decides which addresses, identifiers and image bytes from a descriptor may be used, and builds
 * the limits for fetching them. Address checks rest on HostOf, and store links on IsStoreId.
 * StoreIcon joins the byte checks to the disk write, so a fetched icon is cached only after it has
 * decoded within IconLimits. Failures come back as false or an empty string, never as an exception
 * thrown here.
 */
#include "game/crosspromo/PromoSafety.h"

#include <cctype>

#include "engine/io/AppData.h"
#include "engine/runtime/Log.h"
#include "engine/services/AppIdentity.h"
#include "engine/services/Services.h"
#include "game/crosspromo/CrossPromoSettings.h"

std::string PromoSafety::HostOf(const std::string& url) {
  const std::string scheme = "https://";
  if (url.rfind(scheme, 0) != 0 || url.size() > 2048) return {};
  // Spaces, control characters and non-ASCII bytes are refused anywhere in the address, not just
  // in the host.
  for (unsigned char c : url)
    if (c <= 0x20 || c >= 0x7f) return {};
  const size_t end = url.find_first_of("/?#", scheme.size());
  std::string authority = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
  // With a user part, the text before '@' could be mistaken for the host. A bracketed IPv6 host
  // contains colons, which the port split below cannot handle.
  if (authority.find('@') != std::string::npos || authority.find('[') != std::string::npos) return {};
  // The port must be 1 to 5 digits and is then cut off, so the allow-list compares hosts alone:
  // "Icons.Host:8443" gives "icons.host".
  const size_t colon = authority.find(':');
  if (colon != std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return {};
    for (unsigned char c : port)
      if (!std::isdigit(c)) return {};
    authority.resize(colon);
  }
  for (char& c : authority) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return authority;
}

bool PromoSafety::IsIconUrlAllowed(const std::string& url) {
  const std::string host = HostOf(url);
  return !host.empty() && CrossPromoSettings::IsIconHostAllowed(host);
}

bool PromoSafety::IsStoreId(const std::string& id) { return engine::AppIdentity::IsValidPackageName(id); }

std::string PromoSafety::PercentEncode(const std::string& text) {
  static const char* kHex = "0123456789ABCDEF";
  std::string out;
  // Bytes are taken as unsigned so that the shift gives a table index from 0 to 15: 0xE9 becomes
  // %E9, from 14 and 9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string PromoSafety::StoreLink(const std::string& id) {
  if (!IsStoreId(id)) return {};
  return kStoreLinkPrefix + PercentEncode(id);
}

// Shared by CheckIconBytes and PromoCache::LoadIcon, so an icon accepted for storing is not
// refused for its size when loaded.
engine::ImageDecoder::Limits PromoSafety::IconLimits() {
  engine::ImageDecoder::Limits l;
  l.maxBytes = kMaxIconBytes;
  l.maxWidth = kMaxIconSide;
  l.maxHeight = kMaxIconSide;
  return l;
}

// The size and the first bytes are tested before the decoder runs. The decoded image is discarded,
// and why is set only on failure.
bool PromoSafety::CheckIconBytes(std::span<const uint8_t> bytes, std::string& why) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static const uint8_t kJpeg[3] = {0xff, 0xd8, 0xff};
  if (bytes.empty()) {
    why = "empty";
    return false;
  }
  if (bytes.size() > kMaxIconBytes) {
    why = "larger than " + std::to_string(kMaxIconBytes) + " bytes";
    return false;
  }
  // The length test comes first, so the comparison never reads past the end of a short body.
  const bool png = bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin());
  const bool jpeg = bytes.size() >= 3 && std::equal(kJpeg, kJpeg + 3, bytes.begin());
  if (!png && !jpeg) {
    why = "neither PNG nor JPEG";
    return false;
  }
  std::string error;
  if (!engine::ImageDecoder::Decode(bytes, error, IconLimits())) {
    why = error;
    return false;
  }
  return true;
}

engine::HttpOptions PromoSafety::IconOptions() {
  engine::HttpOptions o;
  o.maxBodyBytes = kMaxIconBytes;
  o.maxRedirects = 0;
  return o;
}

engine::HttpOptions PromoSafety::DescriptorOptions(const std::string& pins) {
  engine::HttpOptions o;
  o.maxBodyBytes = kMaxDescriptorBytes;
  o.pinnedPublicKey = pins;
  return o;
}

bool PromoSafety::OpenStore(const std::string& id) {
  const std::string link = StoreLink(id);
  if (link.empty()) {
    // The refused text is cut to 100 characters to keep the log line short.
    engine::Log::Error("Cross-promotion: '" + id.substr(0, 100) + "' is not a store identifier; nothing is opened");
    return false;
  }
  return engine::Services::Get().urlOpener().OpenURL(link);
}

bool PromoSafety::StoreIcon(const engine::HttpRequest& req, int position, const std::string& cachePath,
                            bool tileLines) {
  if (!req.ok()) {
    engine::Log::Error("MoreAppsPage: WWW error: " + req.error());
    if (tileLines) engine::Log::Error("MoreAppsPage: Failded to load image");
    return false;
  }
  std::string why;
  if (!CheckIconBytes(req.bytes(), why)) {
    engine::Log::Warning("MoreAppsPage: icon at position " + std::to_string(position) + " refused (" + why + ")");
    if (tileLines) engine::Log::Error("MoreAppsPage: Failded to load image");
    return false;
  }
  // Nothing is written until the bytes have passed, so a bad response leaves an existing icon file
  // alone.
  const engine::FileResult written = engine::AppData::WriteBytes(cachePath, req.bytes());
  if (!written) {
    engine::Log::Error("MoreAppsPage: the icon is not cached (" + written.error + ")");
    return false;
  }
  return true;
}
