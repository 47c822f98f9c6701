#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/runtime/Routine.h"

enum class EaseType { Linear = 0, CubicIn = 1, CubicOut = 2, BounceIn = 3, BounceOut = 4, ElasticIn = 5, ElasticOut = 6 };
enum class VariableType { Float = 0, V3 = 1, V2 = 2 };

ENGINE_ENUM_NAMES(EaseType, {"Linear", 0}, {"CubicIn", 1}, {"CubicOut", 2}, {"BounceIn", 3}, {"BounceOut", 4},
                  {"ElasticIn", 5}, {"ElasticOut", 6})
ENGINE_ENUM_NAMES(VariableType, {"Float", 0}, {"V3", 1}, {"V2", 2})

// A small value tween living as a component of the object it drives: after a delay in game time it
// runs for `duration` seconds of real time, messaging the eased value to the target's components.
class OTween : public engine::Behaviour {
  ENGINE_COMPONENT(OTween, engine::Behaviour)

 public:
  using TweenValue = std::variant<float, engine::Vector2, engine::Vector3>;

  std::string id;
  engine::Ref<engine::GameObject> target;
  EaseType easeType = EaseType::Linear;
  float delayToStart = 0.0f;
  float duration = 0.0f;
  bool isStart = false;
  std::string startCallBack;
  std::string updateCallBack;
  std::string endCallBack;
  float startValue1 = 0, startValue2 = 0, startValue3 = 0;
  float endValue1 = 0, endValue2 = 0, endValue3 = 0;
  float startTime = 0.0f;
  VariableType variableType = VariableType::Float;

  static std::vector<engine::Ref<OTween>> tweens;

  // Start and end must be of the same kind; a mismatch is logged and no tween starts (empty id).
  static std::string ValueTo(engine::GameObject* target, EaseType ease, const TweenValue& start, const TweenValue& end,
                             float duration, float delay, const std::string& startMessage,
                             const std::string& updateMessage, const std::string& endMessage);

  // The easing functions, t seconds into d, from b by c.
  static float Ease(EaseType type, float t, float b, float c, float d);

  void Update() override;

 private:
  engine::Routine LaunchEase();
  void Send(const std::string& message, const engine::Value& value = {});
  engine::Value ValueAt(float elapsed) const;
};
