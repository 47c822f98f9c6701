#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Tweens and calls on one timeline. Appended tweens run one after another, joined ones beside
// the last appended, inserted ones at a time. A tween in a sequence takes its start value when
// the sequence reaches it. Killing the sequence with completion runs every step not yet run
// (values to their ends, calls and OnComplete of each child) exactly once. Loops restart the
// timeline (Yoyo and Incremental loops act as Restart for sequences).
class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

  Sequence& Append(Tween tween);
  Sequence& Join(Tween tween);
  Sequence& Insert(float atPosition, Tween tween);
  Sequence& Prepend(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atPosition, std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
};

class SequenceCore : public TweenCore {
 public:
  struct Entry {
    float at = 0.0f;
    std::shared_ptr<TweenCore> tween;  // or a call:
    std::function<void()> callback;
    bool fired = false;
  };
  std::vector<Entry> entries;
  float lastAppendAt = 0.0f;

  SequenceCore() { ease = Ease::Linear; }
  bool Adopt(const Tween& t);  // false (logged) for a tween that cannot join
  void Recompute();
  void Shift(float seconds);
  void Apply(float fraction, int loop) override;
  void OnLoopStart() override;
  void OnKilled() override;
};

}  // namespace engine
