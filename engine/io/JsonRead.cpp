#include "engine/io/JsonRead.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {
bool Wrong(const nlohmann::json& j, const char* expected, std::string& why) {
  why = std::string("expected ") + expected + ", got " + JsonRead::KindOf(j);
  return false;
}
}  // namespace

std::string JsonRead::KindOf(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "true or false";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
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

bool JsonRead::Get(const nlohmann::json& j, int& out, std::string& why) {
  if (j.is_number_unsigned()) {
    const auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) return Wrong(j, "a whole number that fits an int", why);
    out = static_cast<int>(v);
    return true;
  }
  if (!j.is_number_integer()) return Wrong(j, "a whole number", why);
  const auto v = j.get<int64_t>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    return Wrong(j, "a whole number that fits an int", why);
  out = static_cast<int>(v);
  return true;
}

bool JsonRead::Get(const nlohmann::json& j, float& out, std::string& why) {
  if (!j.is_number()) return Wrong(j, "a number", why);
  const double v = j.get<double>();
  // Converting a double beyond float's range is undefined; such a value is a fault of the file.
  if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max()))
    return Wrong(j, "a number that fits a float", why);
  out = static_cast<float>(v);
  return true;
}

bool JsonRead::Get(const nlohmann::json& j, std::string& out, std::string& why) {
  if (!j.is_string()) return Wrong(j, "a string", why);
  out = j.get<std::string>();
  return true;
}

bool JsonRead::Floats(const nlohmann::json& j, float* out, size_t count, std::string& why) {
  if (!j.is_array() || j.size() != count) {
    why = "expected a list of " + std::to_string(count) + " numbers, got " + KindOf(j);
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
