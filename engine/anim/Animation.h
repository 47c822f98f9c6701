#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/FieldTraits.h"

namespace engine {

enum class PlayMode { StopSameLayer = 0, StopAll = 4 };
enum class QueueMode { CompleteOthers = 0, PlayNow = 2 };

// The legacy player: named clips played, cross-faded or queued, advancing in scaled time. A clip
// that does not loop stops at its end (ClampForever holds its last frame and stays playing).
// Its events fire and its curves pose the transforms, blended by the states' weights.
class Animation : public Behaviour {
  ENGINE_COMPONENT(Animation, Behaviour)

 public:
  ~Animation() override;

  std::shared_ptr<AnimationClip> clip;                 // the default clip
  std::vector<std::shared_ptr<AnimationClip>> clips;   // "animations" in scene files
  bool playAutomatically = true;
  WrapMode wrapMode = WrapMode::Default;

  bool isPlaying() const;
  bool IsPlaying(const std::string& name) const;
  bool Play(PlayMode mode = PlayMode::StopSameLayer);  // the default clip
  bool Play(const std::string& name, PlayMode mode = PlayMode::StopSameLayer);
  void PlayByName(const std::string& name) { Play(name); }  // for event lists
  void CrossFade(const std::string& name, float fadeLength = 0.3f, PlayMode mode = PlayMode::StopSameLayer);
  void Blend(const std::string& name, float targetWeight = 1.0f, float fadeLength = 0.3f);
  // A copy of the state that starts after the others end (or now, with PlayNow), so a clip can
  // be played again while it still plays.
  AnimationState* CrossFadeQueued(const std::string& name, float fadeLength = 0.3f, QueueMode queue = QueueMode::CompleteOthers,
                                  PlayMode mode = PlayMode::StopSameLayer);
  AnimationState* PlayQueued(const std::string& name, QueueMode queue = QueueMode::CompleteOthers, PlayMode mode = PlayMode::StopSameLayer);
  void Stop();
  void Stop(const std::string& name);
  void Rewind();
  void Rewind(const std::string& name);
  void Sample();  // poses the transforms at the current times now

  AnimationState* GetState(const std::string& name);  // null when there is none
  AnimationState* operator[](const std::string& name) { return GetState(name); }
  std::shared_ptr<AnimationClip> GetClip(const std::string& name);
  void AddClip(const std::shared_ptr<AnimationClip>& clip, const std::string& newName);
  void RemoveClip(const std::string& name);
  int GetClipCount();

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt);  // by the animation system each frame

 private:
  void BuildStates();
  AnimationState* Find(const std::string& name, bool warn);
  void StopOthers(const AnimationState* keep, int layer, PlayMode mode, float fade);
  void StartState(AnimationState& s, float fade, PlayMode mode);
  bool Loops(const AnimationState& s) const;
  WrapMode Wrap(const AnimationState& s) const;
  void Warn(const std::string& what);
  std::vector<std::unique_ptr<AnimationState>> states_;
  bool built_ = false;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::PlayMode, {"StopSameLayer", 0}, {"StopAll", 4})
ENGINE_ENUM_NAMES(engine::QueueMode, {"CompleteOthers", 0}, {"PlayNow", 2})
