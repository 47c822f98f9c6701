#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

// Checked reads of JSON that came from outside (content files, settings, downloads, saves).
// nlohmann's get<T>() and value() throw type_error on a value of another kind and nothing above
// a reader catches it, so readers use these instead: a wrong kind answers false with
// "expected <kind>, got <kind>" in `why`, and the reader puts its file and field in front.
// Kinds: bool is true/false; int is a whole number that fits an int; float is a finite number
// that fits a float; std::string is a string.
class JsonRead {
 public:
  static bool Get(const nlohmann::json& j, bool& out, std::string& why);
  static bool Get(const nlohmann::json& j, int& out, std::string& why);
  static bool Get(const nlohmann::json& j, float& out, std::string& why);
  static bool Get(const nlohmann::json& j, std::string& out, std::string& why);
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
};

}  // namespace engine
