#pragma once

namespace engine {

// Game time, read from the running runtime. The clocks add up in double (TimeState); the game
// reads them as floats. Inside FixedUpdate, deltaTime is the fixed step and time is the fixed time.
struct Time {
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static float unscaledTime();
  static float fixedTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedUnscaledDeltaTime();
  static float timeScale();
  static float maximumDeltaTime();
  static int frameCount();
  static bool inFixedTimeStep();
  static void SetTimeScale(float scale);
  static void SetFixedDeltaTime(float step);
  static void SetMaximumDeltaTime(float value);
};

}  // namespace engine
