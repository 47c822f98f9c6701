/*
 * Builds the TypeInfo through which components are created, filled from scene files, copied and
 * called by name. A registration macro defines StaticType(), whose first call runs BuildType and
 * then the macro's body on a TypeBuilder; a static in the same source file forces that call at
 * startup and registers the result. Field and method closures take the object as void*, which must
 * come from info.self of the same type. Arguments must already have the kind recorded in
 * MethodInfo::arg, because the wrappers do not convert between kinds.
 */
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

namespace detail {
// Maps a parameter type to the kind callers must supply. References and const are stripped, so
// const std::string& counts as String. bool is tested before the integers because is_integral
// holds for it too, and enums travel as Int. The last assertion depends on D, so it fires only for
// an unsupported type.
template <class A>
constexpr ArgKind ArgKindOf() {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>) return ArgKind::Float;
  else if constexpr (std::is_same_v<D, std::string>) return ArgKind::String;
  else if constexpr (std::is_same_v<D, Vector3>) return ArgKind::Vector3;
  else if constexpr (std::is_pointer_v<D>) return ArgKind::Object;
  else static_assert(sizeof(D) == 0, "methods callable by name take no argument or one bool/int/float/string/Vector3/object");
}

// Unpacks what ArgKindOf<A> promised; std::get throws if the value holds another kind. Integers
// are narrowed without a range check, so 300 passed to a uint8_t parameter arrives as 44. An
// object of the wrong class arrives as a null pointer. For a const std::string& parameter the
// result refers into v, which must outlive the call.
template <class A>
A FromValue(const Value& v) {
  using D = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<D, bool>) return std::get<bool>(v);
  else if constexpr (std::is_enum_v<D>) return static_cast<D>(std::get<int>(v));
  else if constexpr (std::is_integral_v<D>) return static_cast<D>(std::get<int>(v));
  else if constexpr (std::is_floating_point_v<D>) return static_cast<D>(std::get<float>(v));
  else if constexpr (std::is_same_v<D, std::string>) return std::get<std::string>(v);
  else if constexpr (std::is_same_v<D, Vector3>) return std::get<Vector3>(v);
  else if constexpr (std::is_pointer_v<D>) return dynamic_cast<D>(std::get<Ref<Object>>(v).Get());
}

// Detects overrides from the type of the member pointer. If T only inherits Update, &T::Update is
// a void (Behaviour::*)(); once T or a class between them declares it, the class in that type
// changes and the flag is set. A callback must therefore be accessible and not overloaded in T, or
// the expression does not compile. For types outside Behaviour the result is 0.
template <class T>
uint32_t CallbackFlagsOf() {
  uint32_t flags = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) flags |= kCallsFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) flags |= kCallsUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) flags |= kCallsLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorMove), void (Behaviour::*)()>) flags |= kCallsAnimatorMove;
    if constexpr (!std::is_same_v<decltype(&T::OnAnimatorIK), void (Behaviour::*)(int)>) flags |= kCallsAnimatorIK;
    if constexpr (!std::is_same_v<decltype(&T::OnControllerColliderHit),
                                  void (Behaviour::*)(const ControllerColliderHit&)>)
      flags |= kCallsControllerColliderHit;
  }
  return flags;
}
}  // namespace detail

// Fills a component type's self-description; used inside ENGINE_REGISTER.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& type) : type_(type) {}

  // Owner is deduced separately because the address of an inherited member has the base's type. It
  // is converted to a member of T, since the closures receive a T*.
  template <class V, class Owner>
  TypeBuilder& Field(const std::string& name, V Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    type_.fields.push_back(MakeField<T, V>(name, static_cast<V T::*>(member)));
    return *this;
  }

  // A field kept behind a getter and a setter (for values the setter clamps or keeps in step
  // with something else). The setter should not fire events: Instantiate copies through it.
  //   t.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha);
  template <class G, class S>
  TypeBuilder& Property(const std::string& name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    FieldInfo f;
    f.name = name;
    if constexpr (requires { FieldTraits<V>::KindText(); })
      f.kind = FieldTraits<V>::KindText();
    else
      f.kind = FieldTraits<V>::Kind();
    f.read = [getter, setter](void* obj, const nlohmann::json& in, LoadContext& ctx, std::string& error) {
      // Starts from the current value so that a record keeps the fields the file does not mention.
      // The setter runs only after a successful read, so a failed one leaves the object unchanged.
      V v = std::invoke(getter, *static_cast<const T*>(obj));
      if (!FieldTraits<V>::Read(v, in, ctx, error)) return false;
      std::invoke(setter, *static_cast<T*>(obj), v);
      return true;
    };
    f.write = [getter](const void* obj, DumpContext& ctx) {
      return FieldTraits<V>::Write(std::invoke(getter, *static_cast<const T*>(obj)), ctx);
    };
    f.copy = [getter, setter](void* dst, const void* src, const RefRemap& map) {
      V v = std::invoke(getter, *static_cast<const T*>(src));
      // References are remapped on the temporary, so the setter sees only the final value and runs
      // once per copy.
      FieldTraits<V>::Remap(v, map);
      std::invoke(setter, *static_cast<T*>(dst), v);
    };
    type_.fields.push_back(std::move(f));
    return *this;
  }

  // Any return value is dropped. Only non-const member functions match this signature, and an
  // overloaded name needs a cast to choose one.
  template <class R, class Owner>
  TypeBuilder& Method(const std::string& name, R (Owner::*method)()) {
    MethodInfo m;
    m.name = name;
    m.arg = ArgKind::None;
    m.invoke = [method](void* obj, const Value&) { (static_cast<T*>(obj)->*method)(); };
    type_.methods.push_back(std::move(m));
    return *this;
  }
  template <class R, class Owner, class A>
  TypeBuilder& Method(const std::string& name, R (Owner::*method)(A)) {
    MethodInfo m;
    m.name = name;
    // Recorded so that a caller such as CustomEvents::Call can convert its argument before invoke.
    m.arg = detail::ArgKindOf<A>();
    m.invoke = [method](void* obj, const Value& v) { (static_cast<T*>(obj)->*method)(detail::FromValue<A>(v)); };
    type_.methods.push_back(std::move(m));
    return *this;
  }

 private:
  TypeInfo& type_;
};

// Runs once per type, from the static inside StaticType(). The base's StaticType() is evaluated as
// an argument, so the base is described first, whatever order the source files initialise in.
template <class T>
TypeInfo& BuildType(const char* fullName, const TypeInfo* base, void (*reflect)(TypeBuilder<T>&)) {
  // The description's chain must follow the C++ one: component lookups trust it.
  if constexpr (requires { typename T::Super; }) static_assert(std::is_base_of_v<typename T::Super, T>);
  // One object per T with a fixed address. It is not const, which is what lets the macros cast
  // away const when they register it.
  static TypeInfo info;
  info.fullName = fullName;
  info.name = ShortTypeName(fullName);
  info.SetBase(base);
  info.callbacks = detail::CallbackFlagsOf<T>();
  // Abstract types and those without a public default constructor get no factory. The factory
  // returns a plain new object, which the caller has to take over.
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info.create = []() -> Component* { return new T(); };
  // An unchecked downcast: c must be a T or derived from it. The result is the pointer the field
  // and method closures expect.
  info.self = [](Component* c) -> void* { return static_cast<T*>(c); };
  // Slots 0, 1 and 2 stand for FixedUpdate, Update and LateUpdate. The qualified T:: call names
  // the function directly and skips virtual dispatch.
  if constexpr (std::is_base_of_v<Behaviour, T> && !std::is_abstract_v<T>) {
    // Where a name hides the callback (an Update(float), say), the virtual call stays.
    if constexpr (requires(T& x) { x.T::FixedUpdate(); })
      info.frameCalls[0] = [](Behaviour* b) { static_cast<T*>(b)->T::FixedUpdate(); };
    if constexpr (requires(T& x) { x.T::Update(); })
      info.frameCalls[1] = [](Behaviour* b) { static_cast<T*>(b)->T::Update(); };
    if constexpr (requires(T& x) { x.T::LateUpdate(); })
      info.frameCalls[2] = [](Behaviour* b) { static_cast<T*>(b)->T::LateUpdate(); };
    // The direct calls above fit only objects whose class is exactly T; on a subclass they would
    // run T's version instead of the override. This test tells the two apart.
    info.isExactly = [](const Component* c) { return typeid(*c) == typeid(T); };
  }
  TypeBuilder<T> b(info);
  // Runs last, on an info whose name, base and callbacks are already set. A null reflect is
  // allowed and adds no fields or methods.
  if (reflect) reflect(b);
  return info;
}

// Defines Type::StaticType() and registers the type by name. The body describes fields and
// methods:
//   ENGINE_REGISTER(Door) { t.Field("easeTime", &Door::easeTime).Method("Open", &Door::Open); }
#define ENGINE_REGISTER(Type)                                                                     \
  static void Type##_Reflect_(::engine::TypeBuilder<Type>& t);                                   \
  const ::engine::TypeInfo& Type::StaticType() {                                                  \
    static const ::engine::TypeInfo& info =                                                       \
        ::engine::BuildType<Type>(#Type, &Type::Super::StaticType(), &Type##_Reflect_);           \
    return info;                                                                                  \
  }                                                                                               \
  static const bool Type##_registered_ = (::engine::TypeRegistry::Register(                       \
                                              const_cast<::engine::TypeInfo*>(&Type::StaticType())), \
                                          true);                                                  \
  static void Type##_Reflect_([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// The same for a type inside a namespace: ENGINE_REGISTER_NS(Korvane, Door) { ... }
#define ENGINE_REGISTER_NS(Ns, Type)                                                              \
  static void Ns##_##Type##_Reflect_(::engine::TypeBuilder<Ns::Type>& t);                        \
  const ::engine::TypeInfo& Ns::Type::StaticType() {                                              \
    static const ::engine::TypeInfo& info = ::engine::BuildType<Ns::Type>(                        \
        #Ns "::" #Type, &Ns::Type::Super::StaticType(), &Ns##_##Type##_Reflect_);                 \
    return info;                                                                                  \
  }                                                                                               \
  static const bool Ns##_##Type##_registered_ = (::engine::TypeRegistry::Register(                \
                                                     const_cast<::engine::TypeInfo*>(&Ns::Type::StaticType())), \
                                                 true);                                           \
  static void Ns##_##Type##_Reflect_([[maybe_unused]] ::engine::TypeBuilder<Ns::Type>& t)

}  // namespace engine
