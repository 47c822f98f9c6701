/*
 * Turns untrusted JSON text into a document and then into typed values, reporting faults as text
 * in `why` instead of throwing. Parse runs first and bounds the nesting; the Get, Whole and Floats
 * readers then take single values from the result. The scalar readers assign `out` only after
 * every check has passed, so a default placed there survives a refusal. Wrong and OutOfRange word
 * the refusals, using KindOf and Describe.
 */
#include "engine/io/JsonRead.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
// Returns false so that a reader can set the message and fail in one return statement.
bool Wrong(const nlohmann::json& j, const std::string& expected, std::string& why) {
  why = "expected " + expected + ", got " + JsonRead::KindOf(j);
  return false;
}

// A number of the wrong size or with a fraction: its value says more than its kind.
bool OutOfRange(const nlohmann::json& j, const std::string& expected, std::string& why) {
  why = "expected " + expected + ", got " + JsonRead::Describe(j);
  return false;
}

// Counts nesting while nlohmann's (iterative) SAX parser runs, and stops it past the limit.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
 public:
  // sax_parse returns false both for bad syntax and for a stop requested here; this flag tells
  // Parse which message to give.
  bool tooDeep = false;
  std::string fault;  // nlohmann's words for a syntax error or a number overflow (1e400)

  // Returning true lets the parser go on. Scalars and keys do not affect depth, so their handlers
  // do nothing else.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  // Shortens the library's message for a log line: the bracketed exception id goes, and the text
  // is cut at 160 characters. Messages without a line number, such as a number overflow, get the
  // byte position instead.
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
    fault = e.what();
    if (fault.size() > 0 && fault[0] == '[') fault.erase(0, fault.find("] ") + 2);  // "[json.exception...] "
    if (fault.size() > 160) fault = fault.substr(0, 160) + "...";
    if (fault.find(" line ") == std::string::npos) fault += " at byte " + std::to_string(position);
    return false;
  }

 private:
  // Number of lists and objects open at this point of the parse.
  int depth_ = 0;
  bool Enter() {
    // The 256th open level passes; the 257th sets tooDeep, and returning false ends the parse.
    if (++depth_ <= JsonRead::kMaxDepth) return true;
    tooDeep = true;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
};
}  // namespace

// Two passes over the text: the first only checks syntax and depth and builds nothing, the second
// builds the document. `doc` is set to null up front so an early return cannot leave old content
// in it.
bool JsonRead::Parse(const std::string& text, nlohmann::json& doc, std::string& why) {
  doc = nullptr;
  DepthCheck check;
  // The last two arguments make trailing text after the document an error and keep comments
  // disallowed.
  const bool ok = nlohmann::json::sax_parse(text, &check, nlohmann::json::input_format_t::json, true, false);
  if (!ok) {
    why = check.tooDeep ? "nested deeper than " + std::to_string(kMaxDepth) + " levels"
                        : "not a JSON document" + (check.fault.empty() ? std::string() : " (" + check.fault + ")");
    return false;
  }
  doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded()) {  // cannot happen after the check passed; stay safe
    doc = nullptr;
    why = "not a JSON document";
    return false;
  }
  return true;
}

std::string JsonRead::Describe(const nlohmann::json& j) {
  if (!j.is_number()) return KindOf(j);
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // dump() writes NaN and infinities as null, which would mislead in an error text, so they are
    // named here.
    if (std::isnan(d)) return "not a number";
    if (std::isinf(d)) return d > 0 ? "infinity" : "minus infinity";
  }
  return "the number " + j.dump();
}

std::string JsonRead::KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    // The library stores 3 as unsigned and -3 as signed; to a reader of the message both are whole
    // numbers.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "a whole number";
    case nlohmann::json::value_t::number_float: return "a number";
    default: return "a value of another kind";
  }
}

bool JsonRead::Get(const nlohmann::json& j, bool& out, std::string& why) {
  if (!j.is_boolean()) return Wrong(j, "true or false", why);
  out = j.get<bool>();
  return true;
}

// Brings the three ways a number may be stored to one int64_t, then applies lo and hi, both
// inclusive. For 0 to 31, 3.0 gives 3, while 2.5, 32 and the string "3" are refused.
bool JsonRead::Whole(const nlohmann::json& j, int64_t& out, int64_t lo, int64_t hi, std::string& why) {
  // A lambda, so the text is built only on failure. Full int64 and int ranges are described in
  // words rather than by their long limits.
  const auto range = [&] {
    if (lo == std::numeric_limits<int64_t>::min() && hi == std::numeric_limits<int64_t>::max()) return std::string("a whole number");
    if (lo == std::numeric_limits<int>::min() && hi == std::numeric_limits<int>::max()) return std::string("a whole number that fits an int");
    return "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
  };
  int64_t v = 0;
  // Must come before is_number_integer, which is also true for unsigned values:
  // 18446744073709551615 read as int64_t would wrap to -1.
  if (j.is_number_unsigned()) {
    const auto u = j.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return OutOfRange(j, range(), why);
    v = static_cast<int64_t>(u);
  } else if (j.is_number_integer()) {
    v = j.get<int64_t>();
  } else if (j.is_number_float()) {
    const double d = j.get<double>();
    // Infinity equals its own truncation, so the finite test is needed as well as the fraction
    // test.
    if (!std::isfinite(d) || std::trunc(d) != d) return OutOfRange(j, range(), why);
    // [-2^63, 2^63) converts exactly; anything outside is out of every range we have.
    if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return OutOfRange(j, range(), why);
    v = static_cast<int64_t>(d);
  } else {
    return Wrong(j, range(), why);
  }
  if (v < lo || v > hi) return OutOfRange(j, range(), why);
  out = v;
  return true;
}

bool JsonRead::Get(const nlohmann::json& j, int& out, int lo, int hi, std::string& why) {
  int64_t v = 0;
  if (!Whole(j, v, lo, hi, why)) return false;
  // The cast loses nothing: v lies between lo and hi, which are ints.
  out = static_cast<int>(v);
  return true;
}

bool JsonRead::Get(const nlohmann::json& j, int& out, std::string& why) {
  return Get(j, out, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), why);
}

// Whole numbers are accepted too. Precision may be lost, as 0.1 becomes the nearest float; only
// values beyond the float range are refused.
bool JsonRead::Get(const nlohmann::json& j, float& out, std::string& why) {
  if (!j.is_number()) return Wrong(j, "a number", why);
  const double v = j.get<double>();
  // Converting a double beyond float's range is undefined; such a value is a fault of the file.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return OutOfRange(j, "a number that fits a float", why);
  out = static_cast<float>(v);
  return true;
}

bool JsonRead::Get(const nlohmann::json& j, std::string& out, std::string& why) {
  if (!j.is_string()) return Wrong(j, "a string", why);
  out = j.get<std::string>();
  return true;
}

// `out` must have room for `count` floats. Elements are stored as they are read, so [1, "a", 3]
// fails with "[1]: expected a number, got a string" after out[0] has become 1.
bool JsonRead::Floats(const nlohmann::json& j, float* out, size_t count, std::string& why) {
  if (!j.is_array() || j.size() != count) {
    why = "expected a list of " + std::to_string(count) + " numbers, got " + KindOf(j);
    // A list of the wrong length would otherwise read as "got a list"; the count shows what is
    // wrong.
    if (j.is_array()) why += " of " + std::to_string(j.size());
    return false;
  }
  for (size_t i = 0; i < count; ++i)
    if (!Get(j[i], out[i], why)) {
      why = "[" + std::to_string(i) + "]: " + why;
      return false;
    }
  return true;
}

}  // namespace engine
