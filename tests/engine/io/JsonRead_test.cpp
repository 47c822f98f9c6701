/*
 * Pins down how JsonRead converts JSON values to C++ numbers and parses documents. A refused
 * number leaves its target untouched and gives a reason, while a refused document leaves null. The
 * tables pair an input with the expected outcome and a piece of the error text. Small builders
 * supply inputs that are awkward to write out, such as deep nesting, infinities and long flat
 * lists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/io/JsonRead.h"

using engine::JsonRead;

namespace {

// Nested(2, '{', '}', "1") gives {"a":{"a":1}}. Objects need an inner value because a key without
// one is not valid JSON; lists may stay empty.
std::string Nested(int depth, char open, char close, const char* inner = "") {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open == '{' ? "{\"a\":" : "[";
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Parse refuses 1e400 (number overflow); a document built in code can still hold infinity.
nlohmann::json J(const std::string& text) {
  // The double turns into a json number on return. Other texts go through the real parser, which
  // throws on a malformed case.
  if (text == "1e400") return std::numeric_limits<double>::infinity();
  if (text == "-1e400") return -std::numeric_limits<double>::infinity();
  if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
  return nlohmann::json::parse(text);
}

// Wide(3) gives [0,[1],[1]]. Depth stays at 2 however many lists follow, so a check that counted
// opening brackets without taking off the closed ones would refuse it.
std::string Wide(int count) {
  std::string text = "[0";
  for (int i = 1; i < count; ++i) text += ",[1]";
  return text + "]";
}

TEST(JsonRead, WholeNumbersAreRangeCheckedAndNeverRoundedOrWrapped) {
  struct Case {
    const char* json;
    int64_t lo, hi;
    bool ok;
    int64_t value;       // when ok
    const char* error;   // when not
  };
  constexpr int64_t kIntMin = std::numeric_limits<int>::min(), kIntMax = std::numeric_limits<int>::max();
  // What counts is the value, not the spelling: 3.0 and 1e3 pass, 2.5 and the string "7" do not.
  // Some inputs would look valid after a careless cast: 1099511627776 is 2^40, whose low 32 bits
  // are 0, and 18446744073709551615 read as signed is -1. The wording of the error follows the
  // bounds: "fits an int" for the int range, "from 0 to 31" for a field's own range, and neither
  // for the full 64-bit range.
  const Case cases[] = {
      {"7", kIntMin, kIntMax, true, 7, ""},
      {"-2147483648", kIntMin, kIntMax, true, kIntMin, ""},
      {"2147483647", kIntMin, kIntMax, true, kIntMax, ""},
      {"3.0", kIntMin, kIntMax, true, 3, ""},
      {"1e3", kIntMin, kIntMax, true, 1000, ""},
      {"-0.0", kIntMin, kIntMax, true, 0, ""},
      {"2147483648", kIntMin, kIntMax, false, 0, "expected a whole number that fits an int, got the number 2147483648"},
      {"-2147483649", kIntMin, kIntMax, false, 0, "fits an int, got the number -2147483649"},
      {"3e9", kIntMin, kIntMax, false, 0, "fits an int, got the number 3000000000.0"},
      {"1e30", kIntMin, kIntMax, false, 0, "fits an int, got the number 1e+30"},
      {"1e400", kIntMin, kIntMax, false, 0, "fits an int, got infinity"},
      {"-1e400", kIntMin, kIntMax, false, 0, "got minus infinity"},
      {"nan", kIntMin, kIntMax, false, 0, "got not a number"},
      {"9.3e18", kIntMin, kIntMax, false, 0, "fits an int"},
      {"18446744073709551615", kIntMin, kIntMax, false, 0, "fits an int"},
      {"2.5", kIntMin, kIntMax, false, 0, "got the number 2.5"},
      {"\"7\"", kIntMin, kIntMax, false, 0, "got a string"},
      {"null", kIntMin, kIntMax, false, 0, "got null"},
      {"[]", kIntMin, kIntMax, false, 0, "got a list"},
      {"true", kIntMin, kIntMax, false, 0, "got true or false"},
      // A field's own range.
      {"31", 0, 31, true, 31, ""},
      {"32", 0, 31, false, 0, "expected a whole number from 0 to 31, got the number 32"},
      {"-1", 0, 31, false, 0, "from 0 to 31"},
      {"1099511627776", 0, 31, false, 0, "from 0 to 31"},
      // The whole 64-bit range: 2^63 does not convert.
      {"9223372036854775807", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), true,
       std::numeric_limits<int64_t>::max(), ""},
      {"9.223372036854775808e18", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), false, 0,
       "expected a whole number, got"},
      {"-9.223372036854775808e18", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), true,
       std::numeric_limits<int64_t>::min(), ""},
  };
  for (const auto& c : cases) {
    // A marker that no accepted case expects, so an untouched target can be told from a written
    // one.
    int64_t out = -12345;
    std::string why;
    const bool ok = JsonRead::Whole(J(c.json), out, c.lo, c.hi, why);
    EXPECT_EQ(ok, c.ok) << c.json << ": " << why;
    if (c.ok) {
      EXPECT_EQ(out, c.value) << c.json;
    } else {
      EXPECT_EQ(out, -12345) << c.json << " left the target as it was";
      EXPECT_NE(why.find(c.error), std::string::npos) << c.json << ": wanted \"" << c.error << "\" in: " << why;
    }
  }
}

TEST(JsonRead, SmallIntegerTypesTakeTheirOwnRange) {
  std::string why;
  uint8_t small = 0;
  // No bounds are passed, so they come from the target type. Wrapped into a uint8_t, 256 would
  // become 0 and -1 would become 255.
  EXPECT_TRUE(JsonRead::Whole(nlohmann::json(255), small, why));
  EXPECT_EQ(small, 255);
  EXPECT_FALSE(JsonRead::Whole(nlohmann::json(256), small, why));
  EXPECT_NE(why.find("from 0 to 255"), std::string::npos) << why;
  EXPECT_FALSE(JsonRead::Whole(nlohmann::json(-1), small, why));
  uint64_t big = 0;
  // Even a uint64_t target refuses 2^64 - 1, so callers cannot count on the whole unsigned range.
  EXPECT_FALSE(JsonRead::Whole(nlohmann::json(std::numeric_limits<uint64_t>::max()), big, why));
}

TEST(JsonRead, FloatsAreFiniteAndFitAFloat) {
  // 1e39 and 1e300 are finite as doubles but lie above the largest float, about 3.4028e38. The
  // range check therefore has to come before the narrowing.
  for (const char* bad : {"1e39", "-1e39", "1e400", "-1e400", "nan", "1e300"}) {
    float f = 2.0f;
    std::string why;
    EXPECT_FALSE(JsonRead::Get(J(bad), f, why)) << bad;
    EXPECT_NE(why.find("expected a number that fits a float"), std::string::npos) << why;
    EXPECT_EQ(f, 2.0f);
  }
  float f = 0.0f;
  std::string why;
  // Just under the largest float, so the limit is not drawn too tight.
  EXPECT_TRUE(JsonRead::Get(nlohmann::json::parse("3.4e38"), f, why));
}

TEST(JsonRead, ParseRefusesDeepDocumentsBeforeBuildingThem) {
  // The limit is inclusive: 256 levels parse and 257 do not. Reported columns count from 1: the
  // unfinished "objects" text is 13 characters long, so its error is at column 14, where input
  // ends. In "{} {}" the second document starts at column 4.
  struct Case {
    std::string text;
    bool ok;
    const char* error;
  } cases[] = {
      {Nested(JsonRead::kMaxDepth, '[', ']'), true, ""},
      {Nested(JsonRead::kMaxDepth, '{', '}', "1"), true, ""},
      {Nested(JsonRead::kMaxDepth + 1, '[', ']'), false, "nested deeper than 256 levels"},
      {Nested(JsonRead::kMaxDepth + 1, '{', '}', "1"), false, "nested deeper than 256 levels"},
      // Deep enough to overflow the stack of a recursive copy or destructor; unclosed as well.
      {Nested(200000, '[', ']'), false, "nested deeper than 256 levels"},
      {Nested(200000, '{', '}', "1"), false, "nested deeper than 256 levels"},
      {std::string(200000, '['), false, "nested deeper than 256 levels"},
      // Long but shallow is fine.
      {Wide(100000), true, ""},
      {"{\"objects\": [", false, "not a JSON document (parse error at line 1, column 14: syntax error"},
      {"", false, "not a JSON document (parse error"},
      {"{} {}", false, "not a JSON document (parse error at line 1, column 4"},
      {"{\"x\": 1e400}", false, "not a JSON document (number overflow parsing '1e400' at byte "},
  };
  for (const auto& c : cases) {
    // Starts with a value so that the null check below shows a reset.
    nlohmann::json doc = "old";
    std::string why;
    const bool ok = JsonRead::Parse(c.text, doc, why);
    EXPECT_EQ(ok, c.ok) << c.text.substr(0, 40) << ": " << why;
    if (!c.ok) {
      // rfind from position 0 matches only at the start, so the message must begin with the
      // expected text. The input is cut to 40 characters to keep huge documents out of the test
      // output.
      EXPECT_EQ(why.rfind(c.error, 0), 0u) << c.text.substr(0, 40) << ": wanted \"" << c.error << "\" in: " << why;
      EXPECT_TRUE(doc.is_null()) << "a refused document leaves nothing behind";
    }
  }
}

}  // namespace
