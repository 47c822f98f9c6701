/*
 * Builds state behaviours from a type and a JSON object of field values. Create checks the type,
 * makes the instance, then reads each field through reflection with a NoObjects context, which
 * refuses references to scene objects and prefabs. The first failure drops the half-filled
 * instance and returns null with the reason in error.
 */
#include "engine/anim/StateMachineBehaviour.h"

#include "engine/reflect/Reflect.h"

namespace engine {

ENGINE_REGISTER(StateMachineBehaviour) {}

namespace {
// Behaviours live in a shared controller file: they cannot point at scene objects.
class NoObjects : public LoadContext {
 public:
  GameObject* ResolveObject(const nlohmann::json&, std::string& error) override {
    error = "a state behaviour cannot refer to scene objects";
    return nullptr;
  }
  GameObject* ResolvePrefab(const std::string& path, std::string& error) override {
    error = "a state behaviour cannot refer to prefab " + path;
    return nullptr;
  }
};
}  // namespace

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(const TypeInfo& type, const nlohmann::json& fields,
                                                                     std::string& error) {
  if (!type.IsA(StateMachineBehaviour::StaticType()) || !type.create) {
    error = "type \"" + type.name + "\" is not a state behaviour";
    return nullptr;
  }
  // Until the cast is known to have worked, made owns the instance, so a failed cast still frees
  // it. After that b owns it, and made must let go before any later return or it would be deleted
  // twice.
  std::unique_ptr<Component> made(type.create());
  std::unique_ptr<StateMachineBehaviour> b(dynamic_cast<StateMachineBehaviour*>(made.get()));
  if (!b) {
    error = "type \"" + type.name + "\" is not a state behaviour";
    return nullptr;
  }
  made.release();
  NoObjects ctx;
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    // This key names the behaviour type itself and is not one of its fields.
    if (it.key() == "type") continue;
    const TypeInfo* owner = nullptr;
    const FieldInfo* f = type.FindField(it.key(), &owner);
    if (!f) {
      error = "unknown field \"" + it.key() + "\" of " + type.name;
      return nullptr;
    }
    std::string why;
    // A field may be inherited, so it is read into the part of the object that belongs to its
    // declaring type.
    if (!f->read(owner->self(b.get()), it.value(), ctx, why)) {
      error = type.name + "." + it.key() + ": " + why;
      return nullptr;
    }
  }
  return b;
}

}  // namespace engine
