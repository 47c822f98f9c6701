/*
 * Turns untrusted JSON text into a list of apps that passed every check. Parse works from cheap to
 * costly: length, nesting depth, JSON syntax, then the version and the list. A fault up to that
 * point refuses the whole document, while a fault in one app drops just that app. The helpers read
 * single values and report a wrong type to Parse, which decides what it costs.
 */
#include "game/crosspromo/PromoDescriptor.h"

#include <climits>
#include <cmath>

#include "engine/io/JsonRead.h"
#include "engine/runtime/Log.h"
#include "game/crosspromo/PromoSafety.h"

using engine::Log;

namespace {
const char* const kPromoListKey = "AppsList-Android";

// "Version" saturated to an int: 1e12 reads INT_MAX (and is then refused as above 10^6).
bool ReadPromoVersion(const nlohmann::json& v, int& out) {
  if (v.is_number_integer()) {
    // Unsigned values are read as uint64_t, because one above the int64_t range would turn
    // negative if read as signed.
    if (v.is_number_unsigned()) {
      const auto u = v.get<uint64_t>();
      out = u > static_cast<uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
    } else {
      const auto i = v.get<int64_t>();
      out = i > INT_MAX ? INT_MAX : i < INT_MIN ? INT_MIN : static_cast<int>(i);
    }
    return true;
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d)) return false;
    // The bounds are compared before the cast, since casting a double outside the int range is
    // undefined. Fractions are cut: 3.7 reads as 3.
    out = d >= static_cast<double>(INT_MAX) ? INT_MAX : d <= static_cast<double>(INT_MIN) ? INT_MIN : static_cast<int>(d);
    return true;
  }
  return false;
}

// An absent key or null reads as no text; any other kind is a fault of the item.
bool ReadPromoText(const nlohmann::json& item, const char* key, std::string& out) {
  auto it = item.find(key);
  // Leaves out empty and still succeeds. An app without "AppTitle" is therefore kept with an empty
  // title, while a missing "IconUrl" or "Id" fails the check that follows.
  if (it == item.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}
}  // namespace

// Scans characters without parsing: [{"a":"[["}] gives 2, because the brackets inside the string
// do not count.
int PromoDescriptor::NestingDepth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      // An escaped character is skipped whatever it is, so \" does not end the string.
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') inString = true;
    else if (c == '[' || c == '{') {
      if (++depth > deepest) deepest = depth;
      // One level past the limit settles the question, so the rest of the text is not scanned.
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

std::optional<PromoDescriptor> PromoDescriptor::Parse(const std::string& text, const std::string& page,
                                                       const std::string& parseErrorLine) {
  auto refuse = [&](const std::string& why) -> std::optional<PromoDescriptor> {
    Log::Error(page + ": descriptor refused: " + why);
    Log::Error(parseErrorLine);
    return std::nullopt;
  };
  if (text.size() > kMaxBytes) return refuse("longer than " + std::to_string(kMaxBytes) + " bytes");
  // Runs before the JSON parser so that deeply nested text never reaches it.
  if (NestingDepth(text, kMaxDepth) > kMaxDepth) return refuse("nested deeper than 32 levels");
  nlohmann::json doc;
  std::string why;
  if (!engine::JsonRead::Parse(text, doc, why)) return refuse(why);
  if (!doc.is_object()) return refuse("not a JSON object");

  PromoDescriptor d;
  // An absent or null version leaves 0 and is accepted.
  if (auto v = doc.find("Version"); v != doc.end() && !v->is_null()) {
    if (!ReadPromoVersion(*v, d.Version)) return refuse("\"Version\" is not a number");
    if (d.Version > kMaxVersion) return refuse("version " + std::to_string(d.Version) + " is above 1000000");
  }
  // An empty list is not refused; it gives a descriptor without items.
  auto list = doc.find(kPromoListKey);
  if (list == doc.end() || !list->is_array()) return refuse("no \"AppsList-Android\" list");
  if (list->size() > kMaxApps)
    Log::Warning(page + ": the descriptor lists " + std::to_string(list->size()) + " apps; only the first 50 are read");

  // The cap counts entries read, not entries kept: of 60 entries, 50 to 59 are ignored even if
  // earlier ones are dropped.
  const size_t n = std::min(list->size(), kMaxApps);
  for (size_t i = 0; i < n; ++i) {
    const nlohmann::json& item = (*list)[i];
    const std::string at = std::to_string(i);
    App app;
    if (!item.is_object() || !ReadPromoText(item, "AppTitle", app.AppTitle)) {
      Log::Warning(page + ": the app at position " + at + " is not an object with a text \"AppTitle\"; left out");
      continue;
    }
    if (!ReadPromoText(item, "IconUrl", app.IconUrl) || !PromoSafety::IsIconUrlAllowed(app.IconUrl)) {
      Log::Warning(page + ": rejected icon URL at position " + at);
      continue;
    }
    if (!ReadPromoText(item, "Id", app.Id) || !PromoSafety::IsStoreId(app.Id)) {
      Log::Warning(page + ": rejected store identifier at position " + at + "; left out");
      continue;
    }
    // Dropped entries close the gap. If entry 1 is rejected, entry 2 becomes Items[1], and that
    // index names its icon file; the log lines use the document's numbering.
    d.Items.push_back(std::move(app));
  }
  return d;
}
