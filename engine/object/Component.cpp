/*
 * Gives components access to their owning object's transform, name, tag and messages, with a
 * harmless result when there is no owner.
 */
#include "engine/object/Component.h"

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo& info = BuildType<Component>("Component", nullptr, nullptr);
  return info;
}
static const bool componentRegistered = (TypeRegistry::Register(const_cast<TypeInfo*>(&Component::StaticType())), true);

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  // The function returns a reference, so the ownerless case needs a string that outlives the call.
  static const std::string none;
  return owner_ ? owner_->name : none;
}

const std::string& Component::tag() const {
  static const std::string none;
  return owner_ ? owner_->tag : none;
}

// Without an owner nothing matches, not even an empty tag.
bool Component::CompareTag(const std::string& t) const { return owner_ && owner_->tag == t; }

void Component::SendMessage(const std::string& method, const Value& arg) const {
  if (owner_) owner_->SendMessage(method, arg);
}

}  // namespace engine
