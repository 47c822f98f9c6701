/*
 * Tells which kind of argument a Value holds, converts it to the kind a method takes, and prints
 * it. Both conversion and printing go through KindOf, so its mapping has to stay right for
 * std::get to match.
 */
#include "engine/reflect/Value.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Vector3: return "vector3";
    case ArgKind::Object: return "object";
  }
  return "?";
}

ArgKind KindOf(const Value& v) {
  // The numbers are positions in the Value variant, so reordering its alternatives means changing
  // these cases too. Index 0, the empty monostate, falls to the default.
  switch (v.index()) {
    case 1: return ArgKind::Bool;
    case 2: return ArgKind::Int;
    case 3: return ArgKind::Float;
    case 4: return ArgKind::String;
    case 5: return ArgKind::Vector3;
    case 6: return ArgKind::Object;
    default: return ArgKind::None;
  }
}

bool ConvertValue(const Value& in, ArgKind to, Value& out) {
  ArgKind from = KindOf(in);
  if (from == to) {
    out = in;
    return true;
  }
  // A method without an argument accepts any value; the value is simply dropped.
  if (to == ArgKind::None) {
    out = std::monostate{};
    return true;
  }
  if (from == ArgKind::Int && to == ArgKind::Float) {
    out = static_cast<float>(std::get<int>(in));
    return true;
  }
  if (from == ArgKind::Float && to == ArgKind::Int) {
    // The cast cuts towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    out = static_cast<int>(std::get<float>(in));
    return true;
  }
  // On failure `out` keeps what it held before.
  return false;
}

std::string ValueToString(const Value& v) {
  switch (KindOf(v)) {
    case ArgKind::Bool: return std::get<bool>(v) ? "true" : "false";
    case ArgKind::Int: return std::to_string(std::get<int>(v));
    case ArgKind::Float: return std::to_string(std::get<float>(v));
    case ArgKind::String: return std::get<std::string>(v);
    case ArgKind::Vector3: return std::get<Vector3>(v).ToString();
    case ArgKind::Object: return std::get<Ref<Object>>(v) ? "object" : "null";
    default: return "";
  }
}

}  // namespace engine
