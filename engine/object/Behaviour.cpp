/*
 * Implements the enabled flag, routines and scheduled calls of a behaviour. SetEnabled keeps
 * engine_.live in step with the OnEnable and OnDisable callbacks and tells the runtime when it
 * changes. Routines and timed calls are kept by the runtime under this behaviour's pointer, which
 * is why the destructor has the runtime forget it.
 */
#include "engine/object/Behaviour.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

const TypeInfo& Behaviour::StaticType() {
  static const TypeInfo& info = BuildType<Behaviour>("Behaviour", &Component::StaticType(), nullptr);
  return info;
}
// The comma expression registers the type during static initialisation, and the constant exists
// only to trigger that.
static const bool behaviourRegistered = (TypeRegistry::Register(const_cast<TypeInfo*>(&Behaviour::StaticType())), true);

Behaviour::~Behaviour() {
  if (Runtime* rt = Runtime::Current()) rt->ForgetBehaviour(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject() && gameObject()->activeInHierarchy(); }

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  GameObject* go = gameObject();
  // The flag is already stored, so when the object is not yet running its callbacks, a later
  // activation picks the new value up.
  if (!go || !go->scene() || !go->scene()->live() || !go->activeInHierarchy() || !engine_.awoken) return;
  Runtime* rt = Runtime::Current();
  if (value) {
    if (engine_.live) return;
    // Set before the callback so that an OnEnable which disables its own behaviour takes the
    // branch below; the check after OnEnable then keeps it from being reported live.
    engine_.live = true;
    OnEnable();
    if (engine_.live && rt) rt->OnBehaviourLive(this);
  } else if (engine_.live) {
    engine_.live = false;
    OnDisable();
    if (rt) rt->OnBehaviourNotLive(this);
  }
}

Coroutine Behaviour::StartCoroutine(Routine routine) { return Runtime::Get().StartRoutine(this, std::move(routine)); }

void Behaviour::StopCoroutine(const Coroutine& routine) {
  if (routine.state()) Runtime::Get().StopRoutine(routine.state());
}

void Behaviour::StopAllCoroutines() { Runtime::Get().StopRoutinesOf(this); }

// The repeat rate of -1 marks a call that runs once.
void Behaviour::Invoke(const std::string& method, float delaySeconds) { InvokeRepeating(method, delaySeconds, -1.0f); }

void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate) {
  const TypeInfo& type = GetType();
  const TypeInfo* owner = nullptr;
  const MethodInfo* m = type.FindMethod(method, &owner);
  // A timer has no argument to pass, so a method that takes one is refused like an unknown name.
  if (!m || m->arg != ArgKind::None) {
    Log::Error("Trying to Invoke method: " + type.name + "." + method + " couldn't be called.");
    return;
  }
  auto invoke = m->invoke;
  // The method may belong to a base type; its owner's self function turns the Behaviour pointer
  // into the one invoke expects.
  auto self = owner->self;
  Runtime::Get().Schedule(
      this, method, nullptr, [invoke, self](Behaviour* b) { invoke(self(b), Value{}); }, delaySeconds, repeatRate);
}

void Behaviour::ScheduleMember(const MemberKeyBytes& key, std::function<void(Behaviour*)> call, float delay,
                               float repeat) {
  // Calls scheduled by member are cancelled by member; calls scheduled by name, by name.
  Runtime::Get().Schedule(this, std::string(), &key, std::move(call), delay, repeat);
}

// Passes neither name nor key, so no single method is picked out; the variants below pass one of
// the two.
void Behaviour::CancelInvoke() { Runtime::Get().CancelScheduled(this, nullptr, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { Runtime::Get().CancelScheduled(this, &method, nullptr); }
void Behaviour::CancelMember(const MemberKeyBytes& key) { Runtime::Get().CancelScheduled(this, nullptr, &key); }
bool Behaviour::IsInvoking() const { return Runtime::Get().IsScheduled(this, nullptr, nullptr); }
bool Behaviour::IsInvoking(const std::string& method) const { return Runtime::Get().IsScheduled(this, &method, nullptr); }
bool Behaviour::IsInvokingMember(const MemberKeyBytes& key) const { return Runtime::Get().IsScheduled(this, nullptr, &key); }

}  // namespace engine
