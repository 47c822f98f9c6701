#pragma once
#include <string>
#include <variant>

#include "engine/math/Vector3.h"
#include "engine/object/Object.h"

namespace engine {

// The one argument a method called by name may take (SendMessage, event lists, Invoke by name).
using Value = std::variant<std::monostate, bool, int, float, std::string, Vector3, Ref<Object>>;

enum class ArgKind { None, Bool, Int, Float, String, Vector3, Object };

const char* ArgKindName(ArgKind kind);
ArgKind KindOf(const Value& v);

// Converts a value to what a method takes: ints and floats convert to each other, nothing else
// does. Returns false when it cannot.
bool ConvertValue(const Value& in, ArgKind to, Value& out);

std::string ValueToString(const Value& v);

}  // namespace engine
