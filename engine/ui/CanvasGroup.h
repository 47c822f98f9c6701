#pragma once
#include "engine/object/Behaviour.h"

namespace engine {

// Fades and gates a whole UI subtree: the alphas of nested groups multiply, and a group that is
// not interactable, or does not block raycasts, makes everything below it so (up to a group that
// ignores its parents).
class CanvasGroup : public Behaviour {
  ENGINE_COMPONENT(CanvasGroup, Behaviour)

 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a);  // clamped to 0..1
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The groups over an object, from it upwards, as the rules above combine them.
  static float EffectiveAlpha(const GameObject* go);
  static bool AllowsInteraction(const GameObject* go);
  static bool AllowsRaycasts(const GameObject* go);

 private:
  float alpha_ = 1.0f;
};

}  // namespace engine
