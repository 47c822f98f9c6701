#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/scene/Asset.h"

namespace engine {

// The hash by which parameters and states may also be named (32-bit FNV-1a of the name).
int AnimatorHash(const std::string& name);

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  int parameter = -1;  // index into the controller's parameters
  float threshold = 0.0f;
};

// A way out of a state: taken when all conditions hold and, with hasExitTime, once the state's
// normalised time reaches exitTime (for a looping state: each time its loop passes that point).
// It blends over `duration` (a fraction of the source state, or seconds with fixedDuration) and
// starts the destination at `offset` (normalised). Triggers it tests are used up when it fires.
struct AnimatorTransition {
  int destination = -1;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  bool fixedDuration = false;
  float offset = 0.0f;
  bool canTransitionToSelf = false;  // any-state transitions only
};

// What a state plays: a clip, or a blend of clips chosen by float parameters.
struct BlendChild {
  std::shared_ptr<AnimationClip> clip;
  float threshold = 0.0f;  // 1D position
  Vector2 position;        // 2D position
  float length = 1.0f;     // without a clip
  float timeScale = 1.0f;
  bool hasRoot = false;    // authored root motion here rather than the clip's
  Vector3 rootVelocity;
  float rootTurnRate = 0.0f;
};
struct BlendTree {
  int parameter = -1;
  int parameterY = -1;  // a second parameter makes it two-dimensional
  std::vector<BlendChild> children;
  std::vector<size_t> byThreshold;  // children in rising threshold (made by Finish)
};

struct StateBehaviourSpec {
  const TypeInfo* type = nullptr;
  nlohmann::json fields = nlohmann::json::object();
};

struct AnimatorState {
  std::string name;
  std::string tag;
  int nameHash = 0, fullPathHash = 0, tagHash = 0;
  std::shared_ptr<AnimationClip> clip;
  std::optional<BlendTree> blendTree;
  float length = 1.0f;  // used without clip or blend tree
  bool loop = false;     // likewise; a clip's own setting wins unless loop is given
  bool loopGiven = false;
  float speed = 1.0f;
  int speedParameter = -1;  // a float parameter that multiplies the speed
  bool hasRoot = false;
  Vector3 rootVelocity;
  float rootTurnRate = 0.0f;
  std::vector<AnimatorTransition> transitions;
  std::vector<StateBehaviourSpec> behaviours;
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  float defaultWeight = 1.0f;
  bool additive = false;
  bool ikPass = false;
  std::vector<std::string> mask;  // transform paths it may move; empty: all
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  int defaultState = 0;
  std::unordered_map<std::string, int> stateIndex;
};

// The state machine an Animator runs, shared by every animator that names its file. The file
// format is described in engine/anim/AnimatorController.md.
class AnimatorController : public Asset {
 public:
  static constexpr const char* kKindName = "animator controller";
  std::vector<AnimatorControllerParameter> parameters;
  std::vector<AnimatorLayer> layers;

  int ParameterIndex(const std::string& name) const;
  int ParameterIndexByHash(int hash) const;
  int FindState(int layer, const std::string& name) const;  // also "Layer.State"; -1 when none
  int FindStateByHash(int layer, int hash) const;
  bool hasCurves() const { return hasCurves_; }
  bool hasEvents() const { return hasEvents_; }

  // Building in code (tests, tools). States and transitions refer to each other by index.
  int AddParameter(const std::string& name, AnimatorControllerParameterType type, float defaultValue = 0.0f);
  int AddLayer(const std::string& name);
  AnimatorState& AddState(int layer, const std::string& name);
  AnimatorTransition& AddTransition(int layer, int fromState, int toState);
  AnimatorTransition& AddAnyStateTransition(int layer, int toState);
  static void AddCondition(AnimatorTransition& t, AnimatorConditionMode mode, int parameter, float threshold = 0.0f);
  // Recomputes lookups after building or editing (called by the loader).
  void Finish();

  static std::shared_ptr<AnimatorController> Parse(const nlohmann::json& doc, const std::string& label, std::string& error);
  static std::shared_ptr<AnimatorController> LoadAsset(const std::string& fullPath, const std::string& assetPath,
                                                       std::string& error);

 private:
  std::unordered_map<std::string, int> parameterIndex_;
  std::unordered_map<int, int> parameterByHash_;
  bool hasCurves_ = false, hasEvents_ = false;
};

}  // namespace engine
