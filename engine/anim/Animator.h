#pragma once
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorTypes.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Behaviour.h"

namespace engine {

// Runs an animator controller on its object at the animation step of each frame (scaled time
// times `speed`; unscaled with UnscaledTime). Each frame, per layer: the states advance, the
// transitions are tested (any-state ones first, then the current state's in order; none while
// a transition blends), state hooks run, the clips' curves pose the transforms, then the root
// motion pass, the IK passes and the clips' events.
//
// The clips' curves are bound to this object's transforms when the controller is set (a path is
// looked for again only when its transform goes or was not there); the per-frame work reuses
// its buffers, so a step allocates nothing once warm (events that fire excepted).
//
// Root motion: states (and blend children) carry an authored velocity in the object's own axes
// and a turn rate; deltaPosition and deltaRotation are this frame's share. When a behaviour on
// the object takes OnAnimatorMove, it is called and moves the object itself; otherwise, with
// applyRootMotion, the animator moves the transform.
class Animator : public Behaviour {
  ENGINE_COMPONENT(Animator, Behaviour)

 public:
  Animator();
  ~Animator() override;

  std::shared_ptr<AnimatorController> runtimeAnimatorController;
  float speed = 1.0f;
  bool applyRootMotion = false;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  bool keepAnimatorStateOnDisable = false;  // false: re-enabling starts again from the default states
  std::vector<BoneBinding> bones;

  static int StringToHash(const std::string& name) { return AnimatorHash(name); }

  // Parameters. Unknown names (or a wrong kind) log one warning each and are ignored.
  void SetFloat(const std::string& name, float value);
  void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
  void SetFloat(int hash, float value);
  void SetInteger(const std::string& name, int value);
  void SetInteger(int hash, int value);
  void SetBool(const std::string& name, bool value);
  void SetBool(int hash, bool value);
  void SetTrigger(const std::string& name);
  void SetTrigger(int hash);
  void ResetTrigger(const std::string& name);
  void ResetTrigger(int hash);
  float GetFloat(const std::string& name) const;
  float GetFloat(int hash) const;
  int GetInteger(const std::string& name) const;
  int GetInteger(int hash) const;
  bool GetBool(const std::string& name) const;
  bool GetBool(int hash) const;
  bool GetTrigger(const std::string& name) const;  // set and not yet used up
  int parameterCount() const;
  AnimatorControllerParameter GetParameter(int index) const;

  // States.
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;  // empty outside transitions
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  bool HasState(int layer, int stateHash) const;
  // Switches at once (layer -1: the first layer with that state); normalizedTime < 0 keeps 0.
  void Play(const std::string& stateName, int layer = -1, float normalizedTime = -1.0f);
  void PlayInFixedTime(const std::string& stateName, int layer = -1, float fixedTime = 0.0f);
  // Blends into the state over a fraction of the current state's length (or seconds).
  void CrossFade(const std::string& stateName, float normalizedDuration, int layer = -1, float normalizedTimeOffset = 0.0f);
  void CrossFadeInFixedTime(const std::string& stateName, float seconds, int layer = -1, float normalizedTimeOffset = 0.0f);
  int layerCount() const;
  std::string GetLayerName(int layer) const;
  int GetLayerIndex(const std::string& name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  // Back to the default states (parameters keep their values).
  void Rebind();

  // Root motion of the last step.
  Vector3 deltaPosition() const { return deltaPosition_; }
  Quaternion deltaRotation() const { return deltaRotation_; }
  Vector3 velocity() const { return velocity_; }
  Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
  Vector3 rootPosition() const;
  Quaternion rootRotation() const;

  // IK, for OnAnimatorIK. Goals and weights are cleared before each IK pass; the backend (or a
  // test) reads what the pass left. Bone rotations apply to the bone transforms at once.
  void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
  void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
  void SetIKPositionWeight(AvatarIKGoal goal, float weight);
  void SetIKRotationWeight(AvatarIKGoal goal, float weight);
  Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)].position; }
  Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)].rotation; }
  float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)].positionWeight; }
  float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[static_cast<size_t>(goal)].rotationWeight; }
  void SetLookAtPosition(const Vector3& position) { lookAtPosition_ = position; }
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  Vector3 lookAtPosition() const { return lookAtPosition_; }
  float lookAtWeight() const { return lookAtWeight_; }
  void SetBoneLocalRotation(HumanBodyBones bone, const Quaternion& rotation);
  // The bone's transform: a binding from `bones`, else the first object below named after the
  // bone ("Head", or "rig:Head").
  Transform* GetBoneTransform(HumanBodyBones bone) const;
  bool isHuman() const;

  void OnEnable() override;
  void OnDisable() override;
  // Advances by dt at once: the animation system each frame, tools and tests.
  void Advance(float dt);

 private:
  struct Param {
    float f = 0.0f;
    int i = 0;
    bool b = false;
    bool trigger = false;  // set and not yet used up
    float dampVelocity = 0.0f;
  };
  struct StateClock {
    int state = -1;
    float time = 0.0f;     // seconds into the state at its own speed
    float prevTime = 0.0f;
    bool fresh = false;    // entered this frame
  };
  // A clip's curves bound to this animator's paths (per curve: a path slot, or -1 where the
  // layer's mask leaves it out). Remade when the state's clip is swapped.
  struct BoundClip {
    const AnimationClip* clip = nullptr;
    size_t curveCount = 0;
    std::vector<int> path;
  };
  struct BoundState {
    BoundClip clip;
    std::vector<BoundClip> children;  // of a blend tree
  };
  struct LayerRun {
    StateClock current, next;
    bool inTransition = false;
    bool anyState = false;
    float elapsed = 0.0f, duration = 0.0f;  // of the transition, seconds
    float weight = 1.0f;
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> hooks;  // per state
    std::vector<BoundState> bound;  // per state
  };
  // A curve path below the object, found once and again only when its transform goes or was
  // missing; `last` is what `target` held at this pose's start (null: not there).
  struct PathSlot {
    std::string path;
    Ref<Transform> target;
    Transform* last = nullptr;
  };
  struct IKGoal {
    Vector3 position;
    Quaternion rotation;
    float positionWeight = 0.0f, rotationWeight = 0.0f;
  };
  static constexpr int kChannels = 9;  // per path: position, euler angles and scale, x y z

  bool Ready();
  void Initialize();
  template <class Key>
  int Lookup(const Key& key, AnimatorControllerParameterType type) const;
  template <class Key, class F>
  void WriteParam(const Key& key, AnimatorControllerParameterType type, F&& write);
  void Warn(const std::string& what) const;
  const AnimatorState& StateOf(int layer, int state) const;
  float StateLength(const AnimatorState& s) const;
  bool StateLoops(const AnimatorState& s) const;
  float StateSpeed(const AnimatorState& s) const;
  AnimatorStateInfo Info(int layer, const StateClock& c) const;
  float NormalizedTime(int layer, const StateClock& c) const;
  bool ConditionsHold(const AnimatorTransition& t) const;
  bool ExitTimeReached(int layer, const StateClock& c, const AnimatorTransition& t) const;
  void UseTriggers(const AnimatorTransition& t);
  void EnterState(int layer, StateClock& clock, int state, float startTime);
  void ExitState(int layer, const StateClock& clock);
  void StartTransition(int layer, const AnimatorTransition& t, bool anyState);
  void BeginTransition(int layer, int dest, float duration, bool fixed, float offset, bool anyState);
  void FinishTransition(int layer);
  void CrossFadeTo(const std::string& stateName, float duration, bool fixed, int layer, float offset);
  template <class F>
  void ForHooks(int layer, const StateClock& clock, F&& f);
  template <class F>
  void ForTakers(uint32_t callback, F&& f);
  void BlendWeights(const AnimatorState& s, std::vector<float>& weights) const;
  void RootOf(const AnimatorState& s, Vector3& vel, float& turn) const;
  void RootMotion(float dt);
  void Pose();
  void ResolvePaths();
  int PathSlotOf(const std::string& path);
  void Bind(int layer, const AnimationClip* clip, BoundClip& out);
  const BoundClip& BoundFor(int layer, const AnimationClip& clip, BoundClip& slot);
  void FireEvents(int layer, const StateClock& clock, float weight);
  void FireClipEvents(const AnimationClip& clip, float prevTime, float time, bool first);

  std::shared_ptr<AnimatorController> running_;  // the controller the state below belongs to
  std::vector<Param> params_;
  std::vector<LayerRun> layers_;
  Vector3 deltaPosition_, velocity_, angularVelocity_;
  Quaternion deltaRotation_;
  std::array<IKGoal, 4> ik_{};
  Vector3 lookAtPosition_;
  float lookAtWeight_ = 0.0f;
  std::vector<PathSlot> paths_;
  mutable std::unordered_map<int, Ref<Transform>> boneCache_;
  mutable std::unordered_set<std::string> warned_;
  // Scratch kept between frames, so a step allocates nothing once warm.
  mutable std::vector<float> blend_;  // blend weights for lengths and root motion
  std::vector<float> poseBlend_, eventBlend_;
  std::vector<float> layerSum_, layerWeight_, final_;  // per path slot x channel
  std::vector<unsigned char> finalSet_;
  std::vector<Ref<Behaviour>> takers_;
  float lastDt_ = 0.0f;
  bool disabledSinceRun_ = false;
};

}  // namespace engine
