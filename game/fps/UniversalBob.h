#pragma once
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflect/FieldTraits.h"
#include "engine/tween/AnimationCurve.h"
#include "game/fps/PlayerStates.h"

namespace Korvane {

// Bob strength and pace for one movement state, matched by the state's name ("Walking", ...).
struct BobState {
  std::string headBobStateName;
  float horizontalFactor = 0.035f;
  float verticalFactor = 0.025f;
  float speed = 3.5f;
  float interval = 3.5f;
  static void Reflect(engine::RecordBuilder<BobState>& b);
};

// A two-wave bob read off one curve: the horizontal and vertical phases advance at different
// rates and wrap at the curve's last key.
struct UniversalBob {
  bool enableBobbing = true;
  engine::AnimationCurve animationCurve{{0.0f, 0.0f}, {0.5f, 1.5f}, {1.5f, -1.5f}, {2.0f, 0.0f}};
  std::vector<BobState> bobStates;
  float x = 0.0f;
  float y = 0.0f;
  float curveTime = 0.0f;
  bool warnedInterval = false;  // a state without a positive interval is reported once

  void Initialize();
  engine::Vector3 Offset(float speed, const BobState& state);

  // Runs Offset for every state named after `state` (at the state's own speed) and, for Idle,
  // once more for every "Idle" state at speed 1, so the phase advances twice. Gives the last
  // result in `offset`; false when no state matched.
  bool OffsetForState(PlayerStates state, engine::Vector3& offset);

  static void Reflect(engine::RecordBuilder<UniversalBob>& b);
};

// The name a bob state is matched against ("Idle", "Walking", ...).
std::string PlayerStateName(PlayerStates state);

}  // namespace Korvane
