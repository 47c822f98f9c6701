/*
 * Stores keyframes sorted by time and evaluates the curve between them, and converts curves to and
 * from JSON. Evaluate first folds an outside time back into the key range with the wrap modes,
 * then finds the two surrounding keys and lets Segment interpolate. The constructors and SetKeys
 * sort what they are given, and AddKey inserts in place, because the searches rely on that order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/io/JsonRead.h"
#include "engine/math/Mathf.h"

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

// Stable, so keys sharing a time keep their given order. Such a pair makes a jump: the curve
// approaches the first one's value and continues from the last one's.
void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Sort();
}

// Only an exactly equal time counts as a duplicate. The insertion point is the first key with a
// later time, which keeps the order without sorting again.
int AnimationCurve::AddKey(const Keyframe& key) {
  for (const auto& k : keys_)
    if (k.time == key.time) return -1;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

// Only the new key is smoothed; its neighbours keep their tangents.
int AnimationCurve::AddKey(float time, float value) {
  int i = AddKey(Keyframe(time, value));
  if (i >= 0) SmoothTangents(i, 0.0f);
  return i;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  keys_.erase(keys_.begin() + index);
  int i = AddKey(key);
  return i;
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

// The weight is ignored. The first and last key lack a neighbour on one side and get a flat slope
// of 0. Between (0, 0) and (4, 8) a key gets 8 / 4 = 2, whatever its own value.
void AnimationCurve::SmoothTangents(int index, float /*weight*/) {
  if (index < 0 || index >= length()) return;
  Keyframe& k = keys_[static_cast<size_t>(index)];
  const Keyframe* prev = index > 0 ? &keys_[static_cast<size_t>(index - 1)] : nullptr;
  const Keyframe* next = index + 1 < length() ? &keys_[static_cast<size_t>(index + 1)] : nullptr;
  float slope = 0.0f;
  if (prev && next && next->time > prev->time)
    slope = (next->value - prev->value) / (next->time - prev->time);
  k.inTangent = k.outTangent = slope;
}

float AnimationCurve::Segment(const Keyframe& a, const Keyframe& b, float t) const {
  const float dt = b.time - a.time;
  if (dt <= 0.0f) return b.value;
  // Must come before the polynomial, where an infinite tangent would give infinity or NaN. One
  // infinite tangent on either side of the segment is enough to hold a's value.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;  // stepped
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

// An empty curve gives 0 and a single key gives its value at any time. With keys from 0 to 2, time
// 2.5 becomes 0.5 under Loop and 1.5 under PingPong. A time exactly on the last key is not wrapped
// and gives that key's value.
float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1) return keys_[0].value;
  const float t0 = keys_.front().time, t1 = keys_.back().time, len = t1 - t0;
  auto wrap = [&](WrapMode mode, float t) {
    // All keys share one time, so there is no period to repeat; the end checks below then pick the
    // first or last key.
    if (len <= 0.0f) return t;
    if (mode == WrapMode::Loop) return t0 + Mathf::Repeat(t - t0, len);
    if (mode == WrapMode::PingPong) return t0 + Mathf::PingPong(t - t0, len);
    return Mathf::Clamp(t, t0, t1);
  };
  if (time < t0) time = wrap(preWrapMode, time);
  if (time > t1) time = wrap(postWrapMode, time);
  if (time <= t0) return keys_.front().value;
  if (time >= t1) return keys_.back().value;
  // For a time strictly between the ends, the first later key is neither the first key nor past
  // the last, so both it and the key before it exist.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  return Segment(a, b, time);
}

// Equal times would divide by zero, so the slope falls back to 0. The outer tangents stay 0
// because no segment reads them.
AnimationCurve AnimationCurve::Linear(float ts, float vs, float te, float ve) {
  float slope = te != ts ? (ve - vs) / (te - ts) : 0.0f;
  return AnimationCurve({Keyframe(ts, vs, 0, slope), Keyframe(te, ve, slope, 0)});
}

// Flat tangents at both ends give a slow start and stop: from (0, 0) to (1, 1), time 0.25 gives
// 0.15625.
AnimationCurve AnimationCurve::EaseInOut(float ts, float vs, float te, float ve) {
  return AnimationCurve({Keyframe(ts, vs, 0, 0), Keyframe(te, ve, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float ts, float te, float v) {
  return AnimationCurve({Keyframe(ts, v, 0, 0), Keyframe(te, v, 0, 0)});
}

// ---- file form ----

bool FieldTraits<AnimationCurve>::Read(AnimationCurve& v, const nlohmann::json& in, LoadContext&, std::string& error) {
  return Read(v, in, error);
}

// Fills a local curve and assigns it to v only at the end, so a failed read leaves v unchanged and
// sets error. A bare list keeps the default wrap modes. An unknown field is refused, not skipped.
bool FieldTraits<AnimationCurve>::Read(AnimationCurve& v, const nlohmann::json& in, std::string& error) {
  const nlohmann::json* keys = &in;
  AnimationCurve out;
  if (in.is_object()) {
    for (auto it = in.begin(); it != in.end(); ++it) {
      if (it.key() == "keys") continue;
      if (it.key() != "preWrapMode" && it.key() != "postWrapMode") {
        error = "unknown curve field \"" + it.key() + "\"";
        return false;
      }
      WrapMode m{};
      bool found = false;
      if (it.value().is_string())
        for (const auto& [name, value] : EnumNames<WrapMode>::Get())
          if (it.value().get<std::string>() == name) {
            m = static_cast<WrapMode>(value);
            found = true;
          }
      if (!found) {
        error = it.key() + ": expected Clamp, ClampForever, Loop or PingPong";
        return false;
      }
      (it.key() == "preWrapMode" ? out.preWrapMode : out.postWrapMode) = m;
    }
    if (!in.contains("keys")) {
      error = "a curve needs \"keys\"";
      return false;
    }
    keys = &in["keys"];
  }
  if (!keys->is_array()) {
    error = "expected a list of keys [time, value] or [time, value, inTangent, outTangent]";
    return false;
  }
  std::vector<Keyframe> ks;
  for (size_t i = 0; i < keys->size(); ++i) {
    const auto& k = (*keys)[i];
    // A two-number key leaves both tangents at 0, so the curve is flat there.
    float f[4] = {0, 0, 0, 0};
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      error = "keys[" + std::to_string(i) + "]: expected [time, value] or [time, value, inTangent, outTangent]";
      return false;
    }
    for (size_t j = 0; j < k.size(); ++j) {
      std::string why;
      if (k[j].is_number()) {
        if (!JsonRead::Get(k[j], f[j], why)) {
          error = "keys[" + std::to_string(i) + "][" + std::to_string(j) + "]: " + why;
          return false;
        }
      } else if (k[j].is_string() && (k[j] == "inf" || k[j] == "-inf") && j >= 2) {
        // Only the tangents, at positions 2 and 3, may be infinite; time and value must be
        // numbers.
        f[j] = k[j] == "inf" ? Mathf::Infinity : -Mathf::Infinity;
      } else {
        error = "keys[" + std::to_string(i) + "]: expected numbers";
        return false;
      }
    }
    ks.emplace_back(f[0], f[1], f[2], f[3]);
  }
  out.SetKeys(std::move(ks));
  v = std::move(out);
  return true;
}

// JSON has no number for infinity, so infinite tangents are written as the strings that Read
// accepts. Keys are written with all four entries, so no tangent is lost.
nlohmann::json FieldTraits<AnimationCurve>::Write(const AnimationCurve& v, DumpContext&) {
  auto num = [](float f) { return std::isfinite(f) ? nlohmann::json(f) : nlohmann::json(f > 0 ? "inf" : "-inf"); };
  nlohmann::json keys = nlohmann::json::array();
  for (const auto& k : v.keys()) keys.push_back({k.time, k.value, num(k.inTangent), num(k.outTangent)});
  // "Once" and "Clamp" share the value 1, so the one listed first is written, and reading either
  // gives the same mode.
  auto mode = [](WrapMode m) {
    for (const auto& [name, value] : EnumNames<WrapMode>::Get())
      if (value == static_cast<int>(m)) return std::string(name);
    return std::string("ClampForever");
  };
  return {{"keys", keys}, {"preWrapMode", mode(v.preWrapMode)}, {"postWrapMode", mode(v.postWrapMode)}};
}

}  // namespace engine
