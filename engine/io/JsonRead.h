#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace engine {

// Checked reads of JSON that came from outside (content files, settings, downloads, saves).
// nlohmann's get<T>() and value() throw type_error on a value of another kind and nothing above
// a reader catches it, so readers use these instead: a wrong kind answers false with
// "expected <kind>, got <kind>" in `why`, and the reader puts its file and field in front.
// Kinds: bool is true/false; std::string is a string; float is a finite number that fits a
// float (1e39 is refused; Parse already refuses 1e400, but a document built in code may hold
// infinity or NaN).
// Whole numbers (int, and the integer types through Whole): a JSON integer, or a number written
// with an exponent or a point whose value is whole (3.0, 1e3); a fraction (2.5) is refused, never
// rounded. The value must lie in the target type's range, or in the field's own range where the
// reader gives one (a layer is 0..31); out of range is refused, never wrapped or clamped.
class JsonRead {
 public:
  // Deeper documents are refused before any of them is built: nlohmann copies and writes a
  // document recursively (older versions build and free it so too), and so do readers walking
  // nested values; a hostile file would overflow the stack. Content is ~10 deep.
  static constexpr int kMaxDepth = 256;

  // Parses a whole document: false with why = "not a JSON document (<parser's reason>)" (a
  // syntax error, a number beyond double such as 1e400) or "nested deeper than 256 levels", and
  // `doc` left null.
  static bool Parse(const std::string& text, nlohmann::json& doc, std::string& why);

  static bool Get(const nlohmann::json& j, bool& out, std::string& why);
  static bool Get(const nlohmann::json& j, int& out, std::string& why);
  static bool Get(const nlohmann::json& j, float& out, std::string& why);
  static bool Get(const nlohmann::json& j, std::string& out, std::string& why);
  // A whole number from lo to hi.
  static bool Get(const nlohmann::json& j, int& out, int lo, int hi, std::string& why);
  static bool Whole(const nlohmann::json& j, int64_t& out, int64_t lo, int64_t hi, std::string& why);
  template <class T, class = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>>
  static bool Whole(const nlohmann::json& j, T& out, std::string& why) {
    // Unsigned 64-bit fields take the int64 range: nothing we read needs more.
    constexpr int64_t hi = std::numeric_limits<T>::max() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                               ? std::numeric_limits<int64_t>::max()
                               : static_cast<int64_t>(std::numeric_limits<T>::max());
    int64_t v = 0;
    if (!Whole(j, v, static_cast<int64_t>(std::numeric_limits<T>::min()), hi, why)) return false;
    out = static_cast<T>(v);
    return true;
  }
  // A list of exactly `count` numbers ([x, y, z]).
  static bool Floats(const nlohmann::json& j, float* out, size_t count, std::string& why);

  // obj[key] when obj has the key; an absent key (or obj not an object) leaves `out` as it is.
  template <class T>
  static bool Optional(const nlohmann::json& obj, const char* key, T& out, std::string& why) {
    if (!obj.is_object()) return true;
    auto it = obj.find(key);
    return it == obj.end() || Get(*it, out, why);
  }

  // "a string", "a number", "a list", ... for error texts.
  static std::string KindOf(const nlohmann::json& j);
  // KindOf, with the value itself for a number ("the number 1e+30", "infinity").
  static std::string Describe(const nlohmann::json& j);
};

}  // namespace engine
