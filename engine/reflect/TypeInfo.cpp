/*
 * Answers questions about reflected types by walking their base links, and keeps the one table
 * that turns a type name into its TypeInfo. Name lookups go from the most derived type to the
 * root, so a derived member hides a base one of the same name, while AllFields lists the root
 * first. The table stores the pointers it is given, so a registered TypeInfo has to outlive every
 * lookup. The JSON helpers at the end check fixed-size float lists and word their errors.
 */
#include "engine/reflect/TypeInfo.h"

#include <map>

#include "engine/io/JsonRead.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Log.h"

namespace engine {

// Compares addresses, not names, and starts with this type itself, so a type is its own kind.
bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

const FieldInfo* TypeInfo::FindField(const std::string& field, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& f : t->fields)
      if (f.name == field) {
        // For an inherited field this is the base that declares it, whose pointer the field's read
        // and write expect. It is left unset when nothing is found.
        if (owner) *owner = t;
        // Points into the type's own vector, so adding fields later can leave it dangling.
        return &f;
      }
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method, const TypeInfo** owner) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const auto& m : t->methods)
      if (m.name == method) {
        if (owner) *owner = t;
        return &m;
      }
  return nullptr;
}

std::vector<std::pair<const TypeInfo*, const FieldInfo*>> TypeInfo::AllFields() const {
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base) chain.push_back(t);
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> out;
  // For C derived from B derived from A the chain reads C, B, A; walking it backwards puts A's
  // fields first.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (const auto& f : (*it)->fields) out.emplace_back(*it, &f);
  return out;
}

namespace {
struct Registry {
  std::map<std::string, TypeInfo*> byFull;
  std::map<std::string, std::vector<TypeInfo*>> byShort;
};
// Built on the first call, so types can register during static initialisation whatever order the
// source files start in.
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void TypeRegistry::Register(TypeInfo* type) {
  Registry& r = registry();
  // The first registration of a full name wins. Returning before byShort is touched keeps a repeat
  // from making its own short name ambiguous.
  if (r.byFull.count(type->fullName)) return;
  r.byFull[type->fullName] = type;
  r.byShort[type->name].push_back(type);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
  Registry& r = registry();
  auto full = r.byFull.find(name);
  if (full != r.byFull.end()) return full->second;
  auto s = r.byShort.find(name);
  // With A::Door and B::Door registered, "Door" has two entries and gives null, while either full
  // name still resolves above.
  if (s == r.byShort.end() || s->second.size() != 1) return nullptr;
  return s->second.front();
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, t] : registry().byFull) out.push_back(t);
  return out;
}

std::string ShortTypeName(const std::string& full) {
  size_t p = full.rfind("::");
  // The npos test matters: npos + 2 wraps to 1 and would cut the first letter off a name without
  // namespaces.
  return p == std::string::npos ? full : full.substr(p + 2);
}

namespace detail {
std::string JsonKindName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::object: return "an object";
    default: return "an unknown value";
  }
}

bool ReadFloats(const nlohmann::json& in, float* out, int count, std::string& error) {
  // A JSON scalar reports size 1, so only the is_array test rejects a bare number when count is 1.
  if (!in.is_array() || in.size() != static_cast<size_t>(count)) {
    error = "expected a list of " + std::to_string(count) + " numbers, got " + JsonKindName(in);
    return false;
  }
  std::string why;
  if (!JsonRead::Floats(in, out, static_cast<size_t>(count), why)) {
    error = "expected a list of " + std::to_string(count) + " numbers (" + why + ")";
    return false;
  }
  return true;
}
}  // namespace detail

}  // namespace engine
