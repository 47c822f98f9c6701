#pragma once
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

class Collider;
struct Collision;
struct ControllerColliderHit;
class Routine;
class Coroutine;
struct RoutineState;
class Runtime;

// A component with an enabled flag and the lifecycle callbacks. Override what you need; the
// callbacks must be public so the type's self-description can see which ones a type has.
class Behaviour : public Component {
 public:
  Behaviour() = default;
  ~Behaviour() override;
  using EngineComponentSelf = Behaviour;
  static const TypeInfo& StaticType();

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;

  // Lifecycle (see the frame order in the engine docs).
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Physics contacts, after each physics step, on behaviours of both objects.
  virtual void OnTriggerEnter(Collider* /*other*/) {}
  virtual void OnTriggerStay(Collider* /*other*/) {}
  virtual void OnTriggerExit(Collider* /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}
  // Animation hooks of an animator on the same object.
  virtual void OnAnimatorMove() {}
  virtual void OnAnimatorIK(int /*layerIndex*/) {}
  // Application lifecycle from the backend.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  // Routines: owned by this behaviour; deactivating the object or destroying the behaviour ends
  // them. Disabling the behaviour alone does not.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& routine);
  void StopAllCoroutines();

  // Scheduled calls (scaled time). They keep running while the behaviour is disabled and end
  // with its destruction.
  void Invoke(const std::string& method, float delaySeconds);
  void InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate);
  template <class T>
  void Invoke(void (T::*method)(), float delaySeconds) {
    ScheduleMember(MemberKey(method), MemberCall(method), delaySeconds, -1.0f);
  }
  template <class T>
  void InvokeRepeating(void (T::*method)(), float delaySeconds, float repeatRate) {
    ScheduleMember(MemberKey(method), MemberCall(method), delaySeconds, repeatRate);
  }
  void CancelInvoke();
  void CancelInvoke(const std::string& method);
  template <class T>
  void CancelInvoke(void (T::*method)()) {
    CancelMember(MemberKey(method));
  }
  bool IsInvoking() const;
  bool IsInvoking(const std::string& method) const;
  template <class T>
  bool IsInvoking(void (T::*method)()) const {
    return IsInvokingMember(MemberKey(method));
  }

  // Engine bookkeeping (used by GameObject and Runtime).
  struct EngineState {
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    bool live = false;  // OnEnable ran and OnDisable has not
    std::array<int, 3> listIndex{-1, -1, -1};  // position in the runtime's fixed/update/late lists
    std::vector<std::shared_ptr<RoutineState>> routines;
  };
  EngineState& engineState() { return engine_; }

  using MemberKeyBytes = std::array<unsigned char, 2 * sizeof(void*)>;

 private:
  template <class T>
  static MemberKeyBytes MemberKey(void (T::*method)()) {
    MemberKeyBytes key{};
    static_assert(sizeof(method) <= sizeof(key));
    std::memcpy(key.data(), &method, sizeof(method));
    return key;
  }
  template <class T>
  static std::function<void(Behaviour*)> MemberCall(void (T::*method)()) {
    return [method](Behaviour* b) {
      if (auto* t = ComponentCast<T>(b)) (t->*method)();
    };
  }
  void ScheduleMember(const MemberKeyBytes& key, std::function<void(Behaviour*)> call, float delay, float repeat);
  void CancelMember(const MemberKeyBytes& key);
  bool IsInvokingMember(const MemberKeyBytes& key) const;

  friend class GameObject;
  friend class Runtime;
  friend class ObjectOps;
  bool enabled_ = true;
  EngineState engine_;
};

}  // namespace engine
