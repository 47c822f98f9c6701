#pragma once
#include <array>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/reflect/Value.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;
class TypeInfo;

// Resolves scene-file object ids while a scene or prefab is being built.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The object a reference names ({"ref": id} with an optional "path" below it), or null with an
  // error text.
  virtual GameObject* ResolveObject(const nlohmann::json& ref, std::string& error) = 0;
  // A prefab or another asset file by path under content/.
  virtual GameObject* ResolvePrefab(const std::string& path, std::string& error) = 0;
};

// Names objects in the state dump.
class DumpContext {
 public:
  virtual ~DumpContext() = default;
  virtual nlohmann::json NameObject(const Object* object) = 0;
};

// Maps objects of an original hierarchy to their copies while instantiating.
class RefRemap {
 public:
  virtual ~RefRemap() = default;
  virtual Object* Map(Object* original) const = 0;  // the copy, or the original when outside
};

struct FieldInfo {
  std::string name;
  std::string kind;  // readable kind, for errors and docs
  // obj points to the declaring class (TypeInfo::Self converts a component).
  std::function<bool(void* obj, const nlohmann::json& in, LoadContext& ctx, std::string& error)> read;
  std::function<nlohmann::json(const void* obj, DumpContext& ctx)> write;
  std::function<void(void* dst, const void* src, const RefRemap& remap)> copy;
};

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(void* obj, const Value& arg)> invoke;  // arg already converted to `arg`
};

// Bit flags of the frame callbacks a behaviour type overrides, so the runtime only dispatches to
// the behaviours that have one.
enum CallbackFlags : uint32_t {
  kCallsFixedUpdate = 1u << 0,
  kCallsUpdate = 1u << 1,
  kCallsLateUpdate = 1u << 2,
  // An animator leaves root motion to behaviours that take OnAnimatorMove, and runs IK passes
  // only for behaviours that take OnAnimatorIK.
  kCallsAnimatorMove = 1u << 3,
  kCallsAnimatorIK = 1u << 4,
  // A character controller's move builds its hits only when one of its object's behaviours
  // takes them.
  kCallsControllerColliderHit = 1u << 5,
};

// One self-description per component type (and per plain record type used in fields).
class TypeInfo {
 public:
  std::string name;       // short name used in scene files ("GameController_Script")
  std::string fullName;   // with namespaces ("Korvane::KorvaneFPSController")
  const TypeInfo* base = nullptr;  // set with SetBase, which also lays out the chain below
  std::vector<const TypeInfo*> ancestors;  // root first, up to `base`: IsA is one compare
  bool chained = false;                    // `ancestors` is laid out (by SetBase)
  uint32_t callbacks = 0;
  // The type's own FixedUpdate, Update and LateUpdate called directly (no virtual dispatch), for
  // behaviours of exactly this type (`isExactly`): the frame's lists keep these next to each
  // behaviour so a pass need not touch the object to find its method.
  std::array<void (*)(Behaviour*), 3> frameCalls{};
  bool (*isExactly)(const Component*) = nullptr;
  std::function<Component*()> create;    // null for abstract types and records
  std::function<void*(Component*)> self;  // component to declaring class pointer
  std::vector<FieldInfo> fields;          // declared here (not the base's)
  std::vector<MethodInfo> methods;        // declared here

  void SetBase(const TypeInfo* b);
  bool IsA(const TypeInfo& other) const;
  // Searches this type, then its bases.
  const FieldInfo* FindField(const std::string& field, const TypeInfo** owner = nullptr) const;
  const MethodInfo* FindMethod(const std::string& method, const TypeInfo** owner = nullptr) const;
  // Every field from the root base down, with the type that declares it.
  std::vector<std::pair<const TypeInfo*, const FieldInfo*>> AllFields() const;
};

class TypeRegistry {
 public:
  static void Register(TypeInfo* type);
  // By short or full name; null when unknown or when a short name is ambiguous.
  static const TypeInfo* Find(const std::string& name);
  static std::vector<const TypeInfo*> All();
};

// Strips namespaces: "A::B::Name" -> "Name".
std::string ShortTypeName(const std::string& full);

}  // namespace engine
