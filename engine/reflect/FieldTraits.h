/*
 * Converts field values to and from JSON and redirects their object references after a copy.
 * MakeField binds a member pointer to the traits of its type and stores read, write and copy
 * closures in a FieldInfo, so callers can handle an object through void* without knowing its
 * class. Lists and records recurse into the traits of what they hold, and each level puts its
 * index or field name before an error on the way out. Records describe themselves through
 * RecordBuilder once, and RecordType keeps the result.
 */
#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/io/JsonRead.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// How a field type reads from a scene file, writes to the state dump and is copied by
// Instantiate. Specialise FieldTraits<T> for a new field type (asset handles do this in their own
// modules). Read returns false with an error text naming what was expected.
template <class T, class Enable = void>
struct FieldTraits;

// Names for an enum's values, so scene files may use either the number or the name.
template <class E>
struct EnumNames {
  // Without a specialisation the table is empty, so the enum reads from numbers only and a name is
  // reported as unknown.
  static const std::vector<std::pair<const char*, int>>& Get() {
    static const std::vector<std::pair<const char*, int>> none;
    return none;
  }
};

// Use at global scope, after the enum and before anything reads a field of that type, for example
// ENGINE_ENUM_NAMES(Side, {"Left", 0}, {"Right", 1}). The table keeps the name pointers, so pass
// string literals.
#define ENGINE_ENUM_NAMES(Enum, ...)                                                 \
  template <>                                                                        \
  struct engine::EnumNames<Enum> {                                                   \
    static const std::vector<std::pair<const char*, int>>& Get() {                   \
      static const std::vector<std::pair<const char*, int>> names = {__VA_ARGS__}; \
      return names;                                                                  \
    }                                                                                \
  };

namespace detail {
std::string JsonKindName(const nlohmann::json& j);
// Fills count consecutive floats starting at out. Callers pass the address of a first member such
// as &v.x, so the members of those types must stay adjacent and in this order.
bool ReadFloats(const nlohmann::json& in, float* out, int count, std::string& error);
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static const char* Kind() { return "bool"; }
  static bool Read(bool& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    // Strict on purpose of the format: 0 and 1 are not taken as bools.
    if (!in.is_boolean()) {
      error = "expected a bool, got " + detail::JsonKindName(in);
      return false;
    }
    v = in.get<bool>();
    return true;
  }
  static nlohmann::json Write(const bool& v, DumpContext&) { return v; }
  static void Remap(bool&, const RefRemap&) {}
};

// is_integral also holds for bool, which is excluded because it has its own reader above.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static const char* Kind() { return "int"; }
  static bool Read(T& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    if (!in.is_number()) {
      error = "expected an integer, got " + detail::JsonKindName(in);
      return false;
    }
    // The kind was tested first so that text or a list is reported by what it is; which numbers
    // are acceptable for T is left to JsonRead::Whole.
    return JsonRead::Whole(in, v, error);
  }
  static nlohmann::json Write(const T& v, DumpContext&) { return v; }
  static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static const char* Kind() { return "float"; }
  static bool Read(T& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    if (!in.is_number()) {
      error = "expected a number, got " + detail::JsonKindName(in);
      return false;
    }
    // Read as a double first so the range can be tested before narrowing. For a float field 1e39
    // is refused, since the largest float is about 3.4e38.
    const double d = in.get<double>();
    // Beyond the type's range the conversion is undefined: a fault of the file.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) {
      error = "expected a number that fits a " + std::string(Kind()) + ", got " + in.dump();
      return false;
    }
    v = static_cast<T>(d);
    return true;
  }
  static nlohmann::json Write(const T& v, DumpContext&) {
    // JSON has no number for infinity or NaN, and the library would print null for them; the text
    // keeps the three cases apart in the dump.
    return std::isfinite(v) ? nlohmann::json(v) : nlohmann::json(std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf"));
  }
  static void Remap(T&, const RefRemap&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
  static const char* Kind() { return "enum"; }
  static bool Read(T& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    // A number is cast without a look at the name table, so values that have no name are accepted
    // too.
    if (in.is_number()) {
      int n = 0;
      if (!JsonRead::Get(in, n, error)) return false;
      v = static_cast<T>(n);
      return true;
    }
    if (in.is_string()) {
      // Names must match exactly, including case. The search is linear and the first match wins,
      // so two names may share one value.
      for (const auto& [name, value] : EnumNames<T>::Get())
        if (in.get<std::string>() == name) {
          v = static_cast<T>(value);
          return true;
        }
      error = "unknown enum value \"" + in.get<std::string>() + "\"";
      return false;
    }
    error = "expected an enum number or name, got " + detail::JsonKindName(in);
    return false;
  }
  // Written as the number, which reads back whether or not the enum has names.
  static nlohmann::json Write(const T& v, DumpContext&) { return static_cast<int>(v); }
  static void Remap(T&, const RefRemap&) {}
};

template <>
struct FieldTraits<std::string> {
  static const char* Kind() { return "string"; }
  static bool Read(std::string& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    if (!in.is_string()) {
      error = "expected a string, got " + detail::JsonKindName(in);
      return false;
    }
    v = in.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v, DumpContext&) { return v; }
  static void Remap(std::string&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vector2> {
  static const char* Kind() { return "vector2"; }
  static bool Read(Vector2& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    return detail::ReadFloats(in, &v.x, 2, error);
  }
  static nlohmann::json Write(const Vector2& v, DumpContext&) { return {v.x, v.y}; }
  static void Remap(Vector2&, const RefRemap&) {}
};

template <>
struct FieldTraits<Vector3> {
  static const char* Kind() { return "vector3"; }
  static bool Read(Vector3& v, const nlohmann::json& in, LoadContext&, std::string& error) {
    return detail::ReadFloats(in, &v.x, 3, error);
  }
  static nlohmann::json Write(const Vector3& v, DumpContext&) { return {v.x, v.y, v.z}; }
  static void Remap(Vector3&, const RefRemap&) {}
};

// Quaternions are written as Euler degrees [x, y, z] (or [x, y, z, w] to give the quaternion).
template <>
struct FieldTraits<Quaternion> {
  static const char* Kind() { return "rotation"; }
  static bool Read(Quaternion& q, const nlohmann::json& in, LoadContext&, std::string& error) {
    float f[4];
    // Only a list of exactly four is taken as a raw quaternion. It is normalised, so [0, 0, 0, 2]
    // gives the same rotation as [0, 0, 0, 1]. Other input goes to the Euler path below and gets
    // its errors there.
    if (in.is_array() && in.size() == 4) {
      if (!detail::ReadFloats(in, f, 4, error)) return false;
      q = Quaternion{f[0], f[1], f[2], f[3]}.normalized();
      return true;
    }
    if (!detail::ReadFloats(in, f, 3, error)) return false;
    q = Quaternion::Euler(f[0], f[1], f[2]);
    return true;
  }
  static nlohmann::json Write(const Quaternion& q, DumpContext&) {
    // Euler angles are not unique, so the numbers written may differ from those in the scene file
    // while describing the same rotation.
    Vector3 e = q.eulerAngles();
    return {e.x, e.y, e.z};
  }
  static void Remap(Quaternion&, const RefRemap&) {}
};

template <>
struct FieldTraits<Color> {
  static const char* Kind() { return "color"; }
  static bool Read(Color& c, const nlohmann::json& in, LoadContext&, std::string& error) {
    // Three numbers mean an opaque colour: [1, 0, 0] reads as [1, 0, 0, 1]. Alpha is set here
    // because c may still hold another value.
    if (in.is_array() && in.size() == 3) {
      c.a = 1.0f;
      return detail::ReadFloats(in, &c.r, 3, error);
    }
    return detail::ReadFloats(in, &c.r, 4, error);
  }
  static nlohmann::json Write(const Color& c, DumpContext&) { return {c.r, c.g, c.b, c.a}; }
  static void Remap(Color&, const RefRemap&) {}
};

// Object and component references: {"ref": id} (optionally {"ref": id, "path": "Child/Leaf"}),
// {"asset": "prefabs/x.json"} for a prefab, or null.
template <class T>
struct FieldTraits<Ref<T>> {
  static const char* Kind() { return "reference"; }
  // Finds the GameObject first and then narrows it to T. When both keys are present, "asset" wins
  // over "ref".
  static bool Read(Ref<T>& r, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
    if (in.is_null()) {
      r = nullptr;
      return true;
    }
    GameObject* go = nullptr;
    if (in.is_object() && in.contains("asset")) {
      if (!in["asset"].is_string()) {
        error = "expected an asset path string";
        return false;
      }
      go = ctx.ResolvePrefab(in["asset"].get<std::string>(), error);
    } else if (in.is_object() && in.contains("ref")) {
      go = ctx.ResolveObject(in, error);
    } else {
      error = "expected a reference {\"ref\": id} or {\"asset\": path} or null, got " + detail::JsonKindName(in);
      return false;
    }
    // The resolver was handed error, so its text is passed on unchanged.
    if (!go) return false;
    // A Ref<Object> takes the GameObject itself; a file cannot point such a field at one of its
    // components.
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
      r = go;
    } else if constexpr (std::is_same_v<T, Transform>) {
      r = go->transform();
    } else {
      // A component field names the object that carries the component, so an object without a T is
      // a fault of the file, not a null reference.
      T* c = go->GetComponent<T>();
      if (!c) {
        error = "object \"" + go->name + "\" has no " + T::StaticType().name;
        return false;
      }
      r = c;
    }
    return true;
  }
  static nlohmann::json Write(const Ref<T>& r, DumpContext& ctx) { return ctx.NameObject(r.Get()); }
  static void Remap(Ref<T>& r, const RefRemap& map) {
    // The map deals in base objects, so the result is cast back; if it is not a T the reference
    // becomes null.
    if (T* t = r.Get()) r = dynamic_cast<T*>(map.Map(t));
  }
};

template <class T>
struct FieldTraits<std::vector<T>> {
  // Kind() returns a plain C string and cannot hold composed text, so MakeField prefers this where
  // it exists. A vector of floats gives "list of float"; a nested vector gives "list of list",
  // because the inner type is asked for Kind().
  static std::string KindText() { return std::string("list of ") + FieldTraits<T>::Kind(); }
  static const char* Kind() { return "list"; }
  static bool Read(std::vector<T>& v, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
    if (!in.is_array()) {
      error = "expected a list, got " + detail::JsonKindName(in);
      return false;
    }
    // Elements are read into a fresh list, so a bad one leaves v as it was. Each element must bind
    // to a T&, which rules out std::vector<bool>.
    std::vector<T> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
      if (!FieldTraits<T>::Read(out[i], in[i], ctx, error)) {
        // Built by appending: GCC 12 at -O3 flags "literal" + string&& with a false -Wrestrict.
        std::string where = "[";
        where += std::to_string(i);
        where += "]: ";
        where += error;
        error = std::move(where);
        return false;
      }
    }
    v = std::move(out);
    return true;
  }
  static nlohmann::json Write(const std::vector<T>& v, DumpContext& ctx) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : v) out.push_back(FieldTraits<T>::Write(e, ctx));
    return out;
  }
  static void Remap(std::vector<T>& v, const RefRemap& map) {
    for (auto& e : v) FieldTraits<T>::Remap(e, map);
  }
};

// Plain records (settings and state held by a component) describe their fields with a static
// `Reflect(engine::RecordBuilder<T>&)`.
template <class T>
class RecordBuilder;

// True for a class with a static Reflect that accepts the builder. Types derived from Object are
// kept out; they are held by reference, not as nested values.
template <class T>
concept ReflectedRecord = requires(RecordBuilder<T>& b) { T::Reflect(b); } && !std::is_base_of_v<Object, T>;

// Declared ahead because the record traits call it, while its definition needs MakeField and
// RecordBuilder from below.
template <class T>
const TypeInfo& RecordType();

template <ReflectedRecord T>
struct FieldTraits<T> {
  static const char* Kind() { return "record"; }
  static bool Read(T& v, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
    if (!in.is_object()) {
      error = "expected an object, got " + detail::JsonKindName(in);
      return false;
    }
    const TypeInfo& type = RecordType<T>();
    // Only keys present in the file are touched; other fields keep their current values. Reading
    // goes straight into v, so fields read before a failure stay changed. nlohmann::json iterates
    // keys in sorted order, so fields must not depend on their order in the file.
    for (auto it = in.begin(); it != in.end(); ++it) {
      const FieldInfo* f = type.FindField(it.key());
      if (!f) {
        error = "unknown field \"" + it.key() + "\" of " + type.name;
        return false;
      }
      if (!f->read(&v, it.value(), ctx, error)) {
        error = it.key() + ": " + error;
        return false;
      }
    }
    return true;
  }
  static nlohmann::json Write(const T& v, DumpContext& ctx) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& f : RecordType<T>().fields) out[f.name] = f.write(&v, ctx);
    return out;
  }
  static void Remap(T& v, const RefRemap& map) {
    // Passing the same object as source and destination makes copy skip the assignment and only
    // remap the references.
    for (const auto& f : RecordType<T>().fields) f.copy(&v, &v, map);
  }
};

// The closures cast void* back to Owner, so callers must pass a pointer to exactly that type, not
// to a base of it. They capture only the member pointer and hold no object.
template <class Owner, class V>
FieldInfo MakeField(const std::string& name, V Owner::*member) {
  FieldInfo f;
  f.name = name;
  if constexpr (requires { FieldTraits<V>::KindText(); })
    f.kind = FieldTraits<V>::KindText();
  else
    f.kind = FieldTraits<V>::Kind();
  f.read = [member](void* obj, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
    return FieldTraits<V>::Read(static_cast<Owner*>(obj)->*member, in, ctx, error);
  };
  f.write = [member](const void* obj, DumpContext& ctx) {
    return FieldTraits<V>::Write(static_cast<const Owner*>(obj)->*member, ctx);
  };
  f.copy = [member](void* dst, const void* src, const RefRemap& map) {
    Owner* d = static_cast<Owner*>(dst);
    const Owner* s = static_cast<const Owner*>(src);
    if (d != s) d->*member = s->*member;
    // After the assignment the references still point at the source's objects; this step redirects
    // them through the map.
    FieldTraits<V>::Remap(d->*member, map);
  };
  return f;
}

template <class T>
class RecordBuilder {
 public:
  explicit RecordBuilder(TypeInfo& type) : type_(type) {}
  template <class V>
  RecordBuilder& Field(const std::string& name, V T::*member) {
    type_.fields.push_back(MakeField<T, V>(name, member));
    return *this;
  }

 private:
  // Held by reference, so the TypeInfo must outlive the builder.
  TypeInfo& type_;
};

template <class T>
const TypeInfo& RecordType() {
  // Built once, on first use, and shared by each field of this type. Reflect only creates closures
  // and does not call RecordType, so a record that holds a list of its own type does not re-enter
  // this initialiser.
  static const TypeInfo info = [] {
    TypeInfo t;
    // typeid gives a name that depends on the compiler; here it serves as the type name in
    // "unknown field" errors.
    t.fullName = typeid(T).name();
    t.name = t.fullName;
    RecordBuilder<T> b(t);
    T::Reflect(b);
    return t;
  }();
  return info;
}

}  // namespace engine
