#pragma once

namespace Quillet {

// Sets up the tweening library for the kit at start-up, and pauses every tween while the
// application is away.
class TweenManager {
 public:
  static void Initialize();

 private:
  static void OnApplicationPaused();
  static void OnApplicationResumed();
};

}  // namespace Quillet
