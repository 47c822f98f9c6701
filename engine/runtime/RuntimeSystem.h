#pragma once

namespace engine {

class Scene;

// An engine module that takes part in the frame (physics, animation, tweens, audio, networking,
// scene loading, rendering). Modules are created on demand per runtime with Runtime::System<T>()
// and receive the hooks below in the frame order; modules sharing a hook run in the order
// declared in SystemOrder.h (each module has its place there), not in the order of first use.
class RuntimeSystem {
 public:
  virtual ~RuntimeSystem() = default;
  virtual void OnFrameInput() {}                   // step 2, after the backend's input
  virtual void OnActivatePendingScene() {}         // step 3
  virtual void OnFixedStep(float /*fixedDt*/) {}   // step 5, after FixedUpdate
  virtual void OnAfterFixedSteps() {}              // step 5, after the last fixed step of the frame
  virtual void OnPointerEvents() {}                // step 6
  virtual void OnAnimate() {}                      // step 9
  virtual void OnTweens() {}                       // step 10
  virtual void OnRender() {}                       // step 12
  virtual void OnEndOfFrame() {}                   // step 13, after deferred destroys
  virtual void OnSceneActivated(Scene& /*scene*/) {}
  virtual void OnSceneUnloading(Scene& /*scene*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

}  // namespace engine
