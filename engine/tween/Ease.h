#pragma once
#include "engine/reflect/FieldTraits.h"

namespace engine {

// The standard easing set. Every ease gives exactly 0 at t = 0 and exactly 1 at t = 1; Back
// and Elastic overshoot in between.
enum class Ease {
  Unset = 0, Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

constexpr float kDefaultOvershoot = 1.70158f;

// t in [0, 1]; overshoot is the Back amount, or the Elastic amplitude (at least 1); period is
// the Elastic period (0: 0.3, or 0.45 for InOutElastic).
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = 0.0f);
const char* EaseName(Ease ease);

}  // namespace engine

ENGINE_ENUM_NAMES(engine::Ease, {"Unset", 0}, {"Linear", 1}, {"InSine", 2}, {"OutSine", 3}, {"InOutSine", 4},
                  {"InQuad", 5}, {"OutQuad", 6}, {"InOutQuad", 7}, {"InCubic", 8}, {"OutCubic", 9},
                  {"InOutCubic", 10}, {"InQuart", 11}, {"OutQuart", 12}, {"InOutQuart", 13}, {"InQuint", 14},
                  {"OutQuint", 15}, {"InOutQuint", 16}, {"InExpo", 17}, {"OutExpo", 18}, {"InOutExpo", 19},
                  {"InCirc", 20}, {"OutCirc", 21}, {"InOutCirc", 22}, {"InElastic", 23}, {"OutElastic", 24},
                  {"InOutElastic", 25}, {"InBack", 26}, {"OutBack", 27}, {"InOutBack", 28}, {"InBounce", 29},
                  {"OutBounce", 30}, {"InOutBounce", 31})
