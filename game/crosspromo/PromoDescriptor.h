#pragma once
#include <optional>
#include <string>
#include <vector>

// A cross-promotion descriptor as read from downloaded (or cached) text, after every check:
//   { "Version": 3, "AppsList-Android": [ {"AppTitle": "...", "IconUrl": "https://...", "Id": "com.x.y"} ] }
// The document is refused whole when it is too long (64 KiB), nested deeper than 32 levels, not
// JSON, without the list, or when its version is not a number or lies above 10^6. Items are
// checked one by one: an item that is not an object, whose icon address is not allowed or whose
// identifier is not a package name is dropped with a log line; only the first 50 are read.
// All three cross-promotion pages share this reader; the lines name the page that reads.
class PromoDescriptor {
 public:
  static constexpr size_t kMaxBytes = 64u * 1024u;
  static constexpr int kMaxDepth = 32;
  static constexpr size_t kMaxApps = 50;
  static constexpr int kMaxVersion = 1000000;

  struct App {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;
  };

  int Version = 0;
  std::vector<App> Items;

  // `page` prefixes the log lines ("MoreAppsPage"); `parseErrorLine` is logged for every refusal
  // of the whole document.
  static std::optional<PromoDescriptor> Parse(const std::string& text, const std::string& page,
                                              const std::string& parseErrorLine);
  // The deepest nesting of arrays and objects in the text (strings skipped); stops counting past
  // `limit`.
  static int NestingDepth(const std::string& text, int limit);
};
