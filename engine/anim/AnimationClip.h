#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {

// A method called by name on the animated object at a time of a clip. The argument it gets
// depends on what the method takes: an int gets intParameter, a float floatParameter, a string
// stringParameter, a bool intParameter != 0.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

// One animated value: a transform channel of an object below the animated one.
struct AnimationCurveBinding {
  enum class Property {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
  };
  std::string path;  // "" for the animated object itself, else "Child/Grandchild"
  Property property = Property::LocalPositionX;
  AnimationCurve curve;
  static bool ParseProperty(const std::string& text, Property& out);  // "localPosition.x", "localEulerAngles.y", ...
  static const char* PropertyName(Property p);
};

// A clip: its length, whether it loops, its events, the transform curves it plays, and the
// root motion it carries (an authored velocity in the character's own axes and a turn rate
// about its up axis, at normal speed).
//   anim/zombie_attack.json:
//   {"length": 1.2, "loop": false, "frameRate": 30,
//    "rootMotion": {"velocity": [0, 0, 0.5], "turnRate": 0},
//    "events": [{"time": 0.6, "function": "OnAttack"}, {"time": 1.0, "function": "Step", "int": 2}],
//    "curves": [{"path": "Arm", "property": "localEulerAngles.x", "keys": [[0, 0], [0.6, -80], [1.2, 0]]}]}
class AnimationClip : public Asset {
 public:
  static constexpr const char* kKindName = "animation clip";
  float length = 1.0f;
  float frameRate = 30.0f;
  WrapMode wrapMode = WrapMode::Once;  // Loop and PingPong repeat
  std::vector<AnimationEvent> events;  // kept in time order
  std::vector<AnimationCurveBinding> curves;
  Vector3 rootVelocity;
  float rootTurnRate = 0.0f;  // degrees per second

  bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }
  void AddEvent(const AnimationEvent& e);
  static std::shared_ptr<AnimationClip> Create(const std::string& name, float length, bool loop);
  static std::shared_ptr<AnimationClip> Parse(const nlohmann::json& doc, const std::string& label, std::string& error);
  static std::shared_ptr<AnimationClip> LoadAsset(const std::string& fullPath, const std::string& assetPath, std::string& error);
};

}  // namespace engine
