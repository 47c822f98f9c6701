/*
 * Gives game components delayed actions, position access that suits both UI and world objects, and
 * tween helpers. Sequence records what it starts in the shared `sequences` list; entries leave it
 * through their kill callback, through DropFinished, or when they are killed by id or all
 * together. Move, Rotate, Fade, Delay and OnFinish return tweens that a caller can hand to
 * Sequence as steps. Deactivating or destroying the object kills whatever is still listed.
 */
#include "game/core/Base.h"

#include <algorithm>
#include <memory>

#include "engine/object/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_NS(Quillet, Base) {
  using B = Quillet::Base;
  t.Method("Activate", &B::Activate).Method("Deactivate", &B::Deactivate);
}

namespace Quillet {

namespace {
engine::Graphic* FadeGraphic(const engine::GameObject* go) {
  // An Image wins when the object has both.
  if (auto* image = go->GetComponent<engine::Image>()) return image;
  return go->GetComponent<engine::Text>();
}
}  // namespace

void Base::Activate() { gameObject()->SetActive(true); }
void Base::Deactivate() { gameObject()->SetActive(false); }

engine::Coroutine Base::DelayAction(float delay, std::function<void()> action, bool timeIndependent) {
  return StartCoroutine(DelayRoutine(delay, std::move(action), timeIndependent));
}

engine::Routine Base::DelayRoutine(float delay, std::function<void()> action, bool timeIndependent) {
  float remaining = delay;
  // The current frame's delta is taken off before the first wait. With 0.25 and frames of 0.1 the
  // remainder goes 0.15, 0.05, -0.05, so the action runs after three waits. A delay of 0 still
  // waits, while a negative one doesn't. Scaled time stopped at 0 holds the countdown until it
  // moves again.
  while (remaining >= 0.0f) {
    remaining -= timeIndependent ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  if (action) action();
}

engine::Vector3 Base::GetPosition() const {
  // UI objects report their anchored position, not a world position, with z as 0; SetPosition
  // mirrors this and ignores z.
  if (auto* rect = engine::ComponentCast<engine::RectTransform>(transform())) {
    engine::Vector2 p = rect->anchoredPosition();
    return {p.x, p.y, 0.0f};
  }
  return transform()->position();
}

void Base::SetPosition(const engine::Vector3& position) {
  if (auto* rect = engine::ComponentCast<engine::RectTransform>(transform()))
    rect->SetAnchoredPosition({position.x, position.y});
  else
    transform()->SetPosition(position);
}

void Base::SetPositionX(float x) {
  if (auto* rect = engine::ComponentCast<engine::RectTransform>(transform())) {
    engine::Vector2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({x, p.y});
    return;
  }
  engine::Vector3 p = transform()->position();
  p.x = x;
  transform()->SetPosition(p);
}

void Base::SetRotation(const engine::Quaternion& rotation) { transform()->SetRotation(rotation); }

engine::Sequence Base::Sequence(const std::vector<engine::Tween>& tweens) {
  DropFinished();
  engine::Sequence s = engine::Tweens::CreateSequence();
  for (const engine::Tween& t : tweens) s.Append(t);
  if (gameObject()->layer == engine::LayerMask::NameToLayer("UI")) s.SetUpdate(true);
  // The raw pointer only names the sequence; it is never followed.
  const engine::TweenCore* core = s.core().get();
  // The kill callback may run after this component is gone, so it holds a Ref and checks it
  // instead of capturing `this`.
  engine::Ref<Base> self(this);
  s.OnKill([self, core] {
    if (Base* b = self.Get()) b->Forget(core);
  });
  s.SetTarget(this);  // dies quietly with this component whatever happens
  // Listed before Play, so that a kill during the start still finds the entry to remove.
  sequences.push_back(s);
  s.Play();
  return s;
}

void Base::Forget(const engine::TweenCore* sequence) {
  std::erase_if(sequences, [sequence](const engine::Sequence& s) { return s.core().get() == sequence; });
}

// Completion without a kill (a caller may turn auto-kill off) also takes a sequence off the list.
void Base::DropFinished() {
  std::erase_if(sequences, [](const engine::Sequence& s) { return !s.IsActive() || s.IsComplete(); });
}

void Base::KillSequence(const std::string& id, bool complete) {
  DropFinished();
  // Taken off the list first: killing runs callbacks that may touch the list.
  std::vector<engine::Sequence> matched;
  // Walking backwards keeps the unvisited indexes valid after an erase: for ids A, B, A, removing
  // index 2 leaves index 0 in place. Matches are therefore killed newest first.
  for (size_t i = sequences.size(); i-- > 0;) {
    if (sequences[i].id() != id) continue;
    matched.push_back(sequences[i]);
    sequences.erase(sequences.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (engine::Sequence& s : matched) s.Kill(complete);
}

void Base::KillSequences(bool complete) {
  // The list is emptied before the first kill, so Forget finds nothing to erase under this loop,
  // and a sequence that a callback starts lands in the fresh list and is not killed here.
  std::vector<engine::Sequence> all = std::move(sequences);
  sequences.clear();
  for (size_t i = all.size(); i-- > 0;) all[i].Kill(complete);
}

bool Base::ContainsSequence(const std::string& id) {
  // Otherwise a completed sequence that was not killed would still count as present.
  DropFinished();
  return std::any_of(sequences.begin(), sequences.end(), [&](const engine::Sequence& s) { return s.id() == id; });
}

engine::Tween Base::Delay(float delay) { return engine::Tweens::CreateSequence().AppendInterval(delay); }

engine::Tween Base::OnFinish(std::function<void()> callback) {
  return engine::Tweens::CreateSequence().AppendCallback(std::move(callback));
}

engine::Tween Base::Move(const engine::Vector3& endValue, float duration) {
  if (auto* rect = engine::ComponentCast<engine::RectTransform>(transform()))
    return engine::Tweens::AnchorPos(rect, {endValue.x, endValue.y}, duration);
  return engine::Tweens::Move(transform(), endValue, duration);
}

engine::Tween Base::Rotate(const engine::Quaternion& endValue, float duration) {
  return engine::Tweens::RotateQuaternion(transform(), endValue, duration);
}

engine::Tween Base::Fade(float endValue, float duration) {
  if (engine::Graphic* g = FadeGraphic(gameObject())) return engine::Tweens::Fade(g, endValue, duration);
  engine::Log::Error("Fade: \"" + gameObject()->name + "\" has neither an Image nor a Text; nothing fades");
  // A pause of the same length stands in for the fade, so later steps of a sequence keep their
  // timing.
  return Delay(duration);
}

void Base::SetFade(float fade) {
  if (engine::Graphic* g = FadeGraphic(gameObject())) {
    g->color.a = fade;
    return;
  }
  engine::Log::Error("SetFade: \"" + gameObject()->name + "\" has neither an Image nor a Text; nothing fades");
}

void Base::OnDisable() {
  // Only the object going off ends the sequences; a disabled component keeps them.
  if (!gameObject()->activeInHierarchy()) KillSequences(false);
}

// Also ends sequences that OnDisable kept because only the component was disabled.
void Base::OnDestroy() { KillSequences(false); }

}  // namespace Quillet
