/*
 * Each call looks up the current runtime's TimeState afresh through T(), so a change of runtime
 * shows at once. Setters write to that same state after checking the range of the value.
 */
#include "engine/runtime/Time.h"

#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// With no runtime, reads start from the TimeState defaults, and a setter's change stays in this
// shared fallback.
TimeState& T() {
  static TimeState none;
  Runtime* rt = Runtime::Current();
  return rt ? rt->time() : none;
}
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(T().now()); }
float Time::unscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::fixedTime() { return static_cast<float>(T().fixedTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(T().realtimeSinceStartup); }
float Time::fixedDeltaTime() { return T().fixedDeltaTime; }
float Time::fixedUnscaledDeltaTime() { return T().fixedDeltaTime; }
float Time::timeScale() { return T().timeScale; }
float Time::maximumDeltaTime() { return T().maximumDeltaTime; }
int Time::frameCount() { return T().frameCount; }
bool Time::inFixedTimeStep() { return T().inFixedStep; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
// A step of 0.0001 or less is ignored and the old one stays, whereas a negative time scale becomes
// 0.
void Time::SetFixedDeltaTime(float step) {
  if (step > 0.0001f) T().fixedDeltaTime = step;
}
void Time::SetMaximumDeltaTime(float value) {
  if (value > 0.0f) T().maximumDeltaTime = value;
}

}  // namespace engine
