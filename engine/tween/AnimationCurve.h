#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/reflect/FieldTraits.h"

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   // slope arriving at the key
  float outTangent = 0.0f;  // slope leaving it; an infinite tangent holds the value (a step)
  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
};

enum class WrapMode { Once = 1, Loop = 2, PingPong = 4, Default = 0, ClampForever = 8 };

// A keyed curve evaluated as cubic Hermite segments between keys (value and slope match at
// each key). Before the first and after the last key the wrap modes apply: Clamp holds the end
// value, Loop repeats, PingPong goes back and forth.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int i) const { return keys_[static_cast<size_t>(i)]; }
  // Keeps the keys in time order; returns the new key's index, or -1 when a key already sits at
  // that time.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);  // tangents smoothed from the neighbours
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  // Both tangents of a key become the slope between its neighbours (weight 0).
  void SmoothTangents(int index, float weight);

  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
  static AnimationCurve Constant(float timeStart, float timeEnd, float value);

 private:
  void Sort();
  float Segment(const Keyframe& a, const Keyframe& b, float t) const;
  std::vector<Keyframe> keys_;
};

// In scene and clip files: [[t, v], [t, v, inTangent, outTangent], ...], or
// {"keys": [...], "preWrapMode": "Loop", "postWrapMode": "PingPong"}.
template <>
struct FieldTraits<AnimationCurve> {
  static const char* Kind() { return "curve"; }
  static bool Read(AnimationCurve& v, const nlohmann::json& in, LoadContext& ctx, std::string& error);
  static bool Read(AnimationCurve& v, const nlohmann::json& in, std::string& error);
  static nlohmann::json Write(const AnimationCurve& v, DumpContext&);
  static void Remap(AnimationCurve&, const RefRemap&) {}
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::WrapMode, {"Default", 0}, {"Once", 1}, {"Clamp", 1}, {"Loop", 2}, {"PingPong", 4},
                  {"ClampForever", 8})
