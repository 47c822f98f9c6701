/*
 * Runs value tweens as components added to the objects they drive. ValueTo checks its arguments,
 * fills a new tween, lists it in the static tweens and starts LaunchEase, which waits out the
 * delay, sets isStart and stamps startTime. From then on Update messages the eased value each
 * frame until duration has passed, sends the end message, takes the tween off the list and
 * destroys it.
 */
#include "game/mission/OTween.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Ease.h"

ENGINE_REGISTER(OTween) {
  t.Field("id", &OTween::id)
      .Field("target", &OTween::target)
      .Field("easeType", &OTween::easeType)
      .Field("delayToStart", &OTween::delayToStart)
      .Field("duration", &OTween::duration)
      .Field("isStart", &OTween::isStart)
      .Field("startCallBack", &OTween::startCallBack)
      .Field("updateCallBack", &OTween::updateCallBack)
      .Field("endCallBack", &OTween::endCallBack)
      .Field("startValue1", &OTween::startValue1)
      .Field("startValue2", &OTween::startValue2)
      .Field("startValue3", &OTween::startValue3)
      .Field("endValue1", &OTween::endValue1)
      .Field("endValue2", &OTween::endValue2)
      .Field("endValue3", &OTween::endValue3)
      .Field("startTime", &OTween::startTime)
      .Field("variableType", &OTween::variableType);
}

std::vector<engine::Ref<OTween>> OTween::tweens;

namespace {
constexpr float kPi = 3.14159265358979f;

// A version-4 GUID in its text form. Its own generator, so tweens never move the level's seeded randoms.
std::string NewGuid() {
  static std::mt19937_64 gen{std::random_device{}()};
  uint64_t a = gen(), b = gen();
  // The third group gets the version digit 4 at its front; the next line sets the fourth group's
  // top two bits to 10, so it begins with 8, 9, a or b.
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char text[40];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
  return text;
}

float Bounce(float u) { return engine::EaseValue(engine::Ease::OutBounce, u); }

// The enum value cannot serve as the count: V3 is 1 and V2 is 2.
int Channels(VariableType type) { return type == VariableType::Float ? 1 : type == VariableType::V2 ? 2 : 3; }
}  // namespace

// Divides by d, so d must not be zero. ValueAt takes the end value directly once elapsed reaches
// duration, which keeps zero-length tweens out of here.
float OTween::Ease(EaseType type, float t, float b, float c, float d) {
  switch (type) {
    case EaseType::Linear: return b + c * t / d;
    // From 0 by 10 over 2 seconds, after 1 second u is 0.5 and the result is 1.25; CubicOut gives
    // 8.75 at the same moment.
    case EaseType::CubicIn: {
      const float u = t / d;
      return b + c * u * u * u;
    }
    case EaseType::CubicOut: {
      const float u = t / d - 1.0f;
      return b + c * (u * u * u + 1.0f);
    }
    case EaseType::BounceOut: return b + c * Bounce(t / d);
    // The outgoing bounce played backwards and subtracted from the end value, so the bounces come
    // first.
    case EaseType::BounceIn: return b + c - c * Bounce((d - t) / d);
    case EaseType::ElasticIn: {
      // Without this the curve would start about 0.0005 of c away from b, because the power of two
      // is small there but not zero.
      if (t == 0.0f) return b;
      float u = t / d;
      if (u == 1.0f) return b + c;
      // The quarter-period shift s makes the sine -1 at the end, which lands the curve on b + c.
      const float p = 0.3f * d, s = p / 4.0f;
      u -= 1.0f;
      return b - c * std::pow(2.0f, 10.0f * u) * std::sin(2.0f * kPi * (u * d - s) / p);
    }
    case EaseType::ElasticOut: {
      if (t == 0.0f) return b;
      const float u = t / d;
      // The formula would still be about 0.0005 of c past the end here.
      if (u == 1.0f) return b + c;
      const float p = 0.3f * d, s = p / 4.0f;
      return b + c + c * std::pow(2.0f, -10.0f * u) * std::sin(2.0f * kPi * (u * d - s) / p);
    }
  }
  // Reached only when type holds a number outside the enum; the tween then sits at its end value.
  return b + c;
}

std::string OTween::ValueTo(engine::GameObject* targetObject, EaseType ease, const TweenValue& start,
                            const TweenValue& end, float tweenDuration, float delay, const std::string& startMessage,
                            const std::string& updateMessage, const std::string& endMessage) {
  if (!targetObject) {
    engine::Log::Warning("OTween.ValueTo: no target object; no tween started");
    return {};
  }
  if (start.index() != end.index()) {
    engine::Log::Warning("OTween.ValueTo on " + targetObject->name +
                         ": start and end values are of different kinds; no tween started");
    return {};
  }
  auto* tween = targetObject->AddComponent<OTween>();
  tween->target = targetObject;
  tween->easeType = ease;
  tween->delayToStart = delay;
  tween->duration = tweenDuration;
  // Keeps Update idle until LaunchEase has waited out the delay.
  tween->isStart = false;
  tween->startCallBack = startMessage;
  tween->updateCallBack = updateMessage;
  tween->endCallBack = endMessage;
  tween->id = NewGuid();
  auto channels = [](const TweenValue& v, float& x, float& y, float& z) {
    if (auto* f = std::get_if<float>(&v)) x = *f;
    else if (auto* v2 = std::get_if<engine::Vector2>(&v)) x = v2->x, y = v2->y;
    else if (auto* v3 = std::get_if<engine::Vector3>(&v)) x = v3->x, y = v3->y, z = v3->z;
  };
  // The variant's order differs from the enum's numbering, so the index is mapped rather than
  // cast.
  tween->variableType = start.index() == 0 ? VariableType::Float : start.index() == 1 ? VariableType::V2 : VariableType::V3;
  channels(start, tween->startValue1, tween->startValue2, tween->startValue3);
  channels(end, tween->endValue1, tween->endValue2, tween->endValue3);
  // A tween destroyed before its end never takes itself off the list, so dead entries are swept at
  // each new start.
  std::erase_if(tweens, [](const engine::Ref<OTween>& r) { return !r; });
  tweens.push_back(tween);
  // Comes after the fields are filled, since LaunchEase reads the delay and the start message from
  // them.
  tween->StartCoroutine(tween->LaunchEase());
  return tween->id;
}

// The delay counts game time; the run itself counts real time.
engine::Routine OTween::LaunchEase() {
  co_await engine::WaitForSeconds(delayToStart);
  isStart = true;
  startTime = engine::Time::realtimeSinceStartup();
  Send(startCallBack);
}

engine::Value OTween::ValueAt(float elapsed) const {
  const float starts[3] = {startValue1, startValue2, startValue3};
  const float ends[3] = {endValue1, endValue2, endValue3};
  float v[3] = {0, 0, 0};
  // Each used channel eases over its own difference: 2 to 6, linear over 4 seconds, gives 3 after
  // one second.
  for (int c = 0; c < Channels(variableType); ++c)
    v[c] = elapsed < duration ? Ease(easeType, elapsed, starts[c], ends[c] - starts[c], duration) : ends[c];
  if (variableType == VariableType::Float) return v[0];
  // Methods take a 3-vector, not a 2-vector: a 2-channel value arrives with z = 0.
  return engine::Vector3(v[0], v[1], v[2]);
}

void OTween::Update() {
  if (!isStart) return;
  const float elapsed = engine::Time::realtimeSinceStartup() - startTime;
  // Sent before the duration check, so the last update carries the exact end value and precedes
  // the end message.
  Send(updateCallBack, ValueAt(elapsed));
  if (elapsed < duration) return;
  Send(endCallBack);
  isStart = false;
  std::erase_if(tweens, [this](const engine::Ref<OTween>& r) { return !r || r.Get() == this; });
  engine::Destroy(this);
}

void OTween::Send(const std::string& message, const engine::Value& value) {
  // An empty name means that phase has no listener.
  if (message.empty() || !target) return;
  target->SendMessage(message, value);
}
