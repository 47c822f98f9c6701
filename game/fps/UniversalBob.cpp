/*
 * Reads a bob offset off one curve, with a separate phase for the horizontal and the vertical
 * wave. Initialize must run first, as it finds the time at which the phases wrap. OffsetForState
 * then picks the bob states by name and calls Offset, which moves x and y on by the frame's time,
 * so the bob's pace depends on how often it is called.
 */
#include "game/fps/UniversalBob.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"

namespace Korvane {

std::string PlayerStateName(PlayerStates state) {
  for (const auto& [name, value] : engine::EnumNames<PlayerStates>::Get())
    if (value == static_cast<int>(state)) return name;
  return {};
}

void BobState::Reflect(engine::RecordBuilder<BobState>& b) {
  b.Field("headBobStateName", &BobState::headBobStateName)
      .Field("horizontalFactor", &BobState::horizontalFactor)
      .Field("verticalFactor", &BobState::verticalFactor)
      .Field("speed", &BobState::speed)
      .Field("interval", &BobState::interval);
}

void UniversalBob::Reflect(engine::RecordBuilder<UniversalBob>& b) {
  b.Field("enableBobbing", &UniversalBob::enableBobbing)
      .Field("animationCurve", &UniversalBob::animationCurve)
      .Field("bobStates", &UniversalBob::bobStates)
      .Field("x", &UniversalBob::x)
      .Field("y", &UniversalBob::y)
      .Field("curveTime", &UniversalBob::curveTime);
}

void UniversalBob::Initialize() {
  // The last key's time is the length of one wave; the default curve gives 2.
  curveTime = animationCurve.length() > 0 ? animationCurve[animationCurve.length() - 1].time : 0.0f;
}

engine::Vector3 UniversalBob::Offset(float speed, const BobState& state) {
  // At speed 3.5 and interval 3.5, a frame of 0.02 s moves x by 0.02 and y by 0.07: the vertical
  // phase runs speed times as fast.
  if (state.interval > 0.0f) {
    const float step = engine::Time::deltaTime() * speed / state.interval;
    x += step;
    y += step * speed;
  } else if (!warnedInterval) {
    warnedInterval = true;
    engine::Log::Warning("Bob state '" + state.headBobStateName + "' has no positive interval; its bob stands still");
  }
  // Without keys there is nothing to wrap at.
  if (curveTime > 0.0f) {
    // Subtracting keeps the overshoot, so 2.01 on a curve of length 2 goes on at 0.01 without a
    // jump.
    if (x > curveTime) x -= curveTime;
    if (y > curveTime) y -= curveTime;
  }
  return {animationCurve.Evaluate(x) * state.horizontalFactor, animationCurve.Evaluate(y) * state.verticalFactor, 0.0f};
}

bool UniversalBob::OffsetForState(PlayerStates state, engine::Vector3& offset) {
  const std::string name = PlayerStateName(state);
  bool matched = false;
  for (const BobState& b : bobStates)
    if (b.headBobStateName == name) {
      offset = Offset(b.speed, b);
      matched = true;
    }
  if (state == PlayerStates::Idle)
    for (const BobState& b : bobStates)
      if (b.headBobStateName == "Idle") offset = Offset(1.0f, b);
  return matched;
}

}  // namespace Korvane
