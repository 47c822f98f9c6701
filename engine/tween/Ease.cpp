/*
 * Maps a tween's progress t to an eased progress with one closed formula per Ease value. EaseValue
 * settles both ends first, so the formulas after that can count on t lying between 0 and 1. The
 * bounce and elastic families share one helper each, and their other variants come from it by
 * mirroring, 1 - f(1 - t), or by joining two half-size copies at t = 0.5. Nothing is stored
 * between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {
constexpr float kPi = Mathf::PI;

// Four parabolas of one steepness: 7.5625 is 2.75 squared, so the first reaches 1 at t = 1 / 2.75.
// Each later arc is centred on its own low point and comes back up to 1. For t = 0.5 the second
// arc gives 7.5625 * (-0.125 / 2.75)^2 + 0.75 = 0.765625.
float BounceOut(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

float ElasticIn(float t, float amp, float period) {
  float s;
  // asin takes no argument above 1, so a smaller amplitude is raised to 1, where the phase shift
  // is a quarter period. With either shift the wave arrives at 1 when t = 1, since amp *
  // sin(asin(1 / amp)) = 1.
  if (amp < 1.0f) {
    amp = 1.0f;
    s = period / 4.0f;
  } else {
    s = period / (2.0f * kPi) * std::asin(1.0f / amp);
  }
  t -= 1.0f;
  return -(amp * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}
}  // namespace

float EaseValue(Ease ease, float t, float overshoot, float period) {
  // The ends are exact for every ease (the formulas of Expo and Elastic only come close).
  if (t <= 0.0f) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const float s = overshoot;
  switch (ease) {
    case Ease::Unset:
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine: return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2.0f);
    case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.0f;
      return u * u * u + 1.0f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.0f * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u + 1.0f;
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1.0f;
      return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.0f * t * t * t * t;
      float u = t - 1.0f;
      return 1.0f - 8.0f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1.0f;
      return u * u * u * u * u + 1.0f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.0f * t * t * t * t * t;
      float u = 2.0f * t - 2.0f;
      return 0.5f * u * u * u * u * u + 1.0f;
    }
    case Ease::InExpo: return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20.0f * t - 10.0f) : 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: {
      float u = t - 1.0f;
      return std::sqrt(1.0f - u * u);
    }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f * t - 2.0f) * (2.0f * t - 2.0f)) + 1.0f);
    case Ease::InElastic: return ElasticIn(t, overshoot, period > 0.0f ? period : 0.3f);
    case Ease::OutElastic: return 1.0f - ElasticIn(1.0f - t, overshoot, period > 0.0f ? period : 0.3f);
    case Ease::InOutElastic: {
      const float p = period > 0.0f ? period : 0.45f;
      return t < 0.5f ? 0.5f * ElasticIn(2.0f * t, overshoot, p) : 1.0f - 0.5f * ElasticIn(2.0f - 2.0f * t, overshoot, p);
    }
    case Ease::InBack: return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
      const float s2 = s * 1.525f;
      // u runs from 0 to 2 and the halves meet at 0.5: at u = 1 the shifted u is -1, giving 0.5 *
      // (-1 + 2).
      float u = t * 2.0f;
      if (u < 1.0f) return 0.5f * (u * u * ((s2 + 1.0f) * u - s2));
      u -= 2.0f;
      return 0.5f * (u * u * ((s2 + 1.0f) * u + s2) + 2.0f);
    }
    case Ease::InBounce: return 1.0f - BounceOut(1.0f - t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1.0f - BounceOut(1.0f - 2.0f * t)) : 0.5f * BounceOut(2.0f * t - 1.0f) + 0.5f;
  }
  // A value outside the enum, such as one cast from an integer, eases linearly.
  return t;
}

const char* EaseName(Ease ease) {
  for (const auto& [name, value] : EnumNames<Ease>::Get())
    if (value == static_cast<int>(ease)) return name;
  return "?";
}

}  // namespace engine
