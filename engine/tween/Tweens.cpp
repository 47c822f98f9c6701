/*
 * Makes ready-wired tweens for common engine properties and controls running ones in bulk. The
 * factories hand To a getter, a setter, an end value and a duration. Those for engine objects also
 * pass the object as target, since their lambdas hold a raw pointer and ValueTween skips them once
 * the target is gone. Register and CreateSequence put new cores into the tween system, and the
 * control calls go through ForEach, which acts only on active tweens outside sequences.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

// The defaults are copied at this moment, so changing them later leaves existing tweens as they
// are. A negative duration becomes 0, which completes on the first step after the delay. With a
// null target hasTarget stays false, and TargetGone never ends the tween.
void Tweens::Register(const std::shared_ptr<TweenCore>& core, float duration, Object* target) {
  TweenSystem& sys = TweenSystem::Get();
  core->duration = std::max(0.0f, duration);
  core->ease = sys.defaultEase;
  core->autoKill = sys.defaultAutoKill;
  if (target) {
    core->target = target;
    core->hasTarget = true;
  }
  sys.Add(core);
}

// Only autoKill is taken from the defaults: the timeline keeps the Linear ease set by
// SequenceCore, so a default ease does not bend the timing of its children. An empty sequence has
// zero length and completes on its first tween step, so fill it before then.
Sequence Tweens::CreateSequence() {
  auto core = std::make_shared<SequenceCore>();
  TweenSystem& sys = TweenSystem::Get();
  core->autoKill = sys.defaultAutoKill;
  sys.Add(core);
  return Sequence(core);
}

Tween Tweens::Move(Transform* t, const Vector3& end, float d) {
  return To<Vector3>([t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end, d, t);
}
Tween Tweens::LocalMove(Transform* t, const Vector3& end, float d) {
  return To<Vector3>([t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, end, d, t);
}
// The angles become one orientation here, so the tween cannot count turns: a full turn ends where
// no turn does.
Tween Tweens::Rotate(Transform* t, const Vector3& e, float d) { return RotateQuaternion(t, Quaternion::Euler(e), d); }
Tween Tweens::RotateQuaternion(Transform* t, const Quaternion& end, float d) {
  return To<Quaternion>([t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, end, d, t);
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& e, float d) { return LocalRotateQuaternion(t, Quaternion::Euler(e), d); }
Tween Tweens::LocalRotateQuaternion(Transform* t, const Quaternion& end, float d) {
  return To<Quaternion>([t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, end, d, t);
}

Tween Tweens::LookAt(Transform* t, const Vector3& towards, float d, AxisConstraint axis, const Vector3& up) {
  Tween tw = RotateQuaternion(t, Quaternion::identity(), d);
  // The cast relies on To<Quaternion> making a ValueTween<Quaternion>. Startup reads endFromStart
  // when the tween starts, so it can still be set here; the identity passed above is then ignored,
  // and so is SetRelative.
  auto* core = static_cast<ValueTween<Quaternion>*>(tw.core().get());
  // The end depends on where the transform is when the tween starts.
  core->endFromStart = [t, towards, axis, up](const Quaternion& start) {
    Vector3 dir = towards - t->position();
    // Clearing one component keeps the direction in the plane across that axis: from the origin
    // towards (3, 4, 0) with axis Y, dir becomes (3, 0, 0).
    if (axis == AxisConstraint::Y) dir.y = 0;
    if (axis == AxisConstraint::X) dir.x = 0;
    if (axis == AxisConstraint::Z) dir.z = 0;
    // A point straight above with axis Y leaves no direction to look in, so the tween holds its
    // start rotation.
    if (dir.sqrMagnitude() < 1e-12f) return start;
    return Quaternion::LookRotation(dir, up);
  };
  return tw;
}

Tween Tweens::Scale(Transform* t, const Vector3& end, float d) {
  return To<Vector3>([t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, end, d, t);
}
Tween Tweens::Scale(Transform* t, float end, float d) { return Scale(t, Vector3(end, end, end), d); }

Tween Tweens::AnchorPos(RectTransform* r, const Vector2& end, float d) {
  return To<Vector2>([r] { return r->anchoredPosition(); }, [r](const Vector2& v) { r->SetAnchoredPosition(v); }, end, d, r);
}
Tween Tweens::SizeDelta(RectTransform* r, const Vector2& end, float d) {
  return To<Vector2>([r] { return r->sizeDelta(); }, [r](const Vector2& v) { r->SetSizeDelta(v); }, end, d, r);
}

Tween Tweens::Fade(Graphic* g, float a, float d) {
  return To<float>([g] { return g->color.a; }, [g](const float& v) { g->color.a = v; }, a, d, g);
}
Tween Tweens::ColorTo(Graphic* g, const engine::Color& end, float d) {
  return To<engine::Color>([g] { return g->color; }, [g](const engine::Color& c) { g->color = c; }, end, d, g);
}
Tween Tweens::Fade(CanvasGroup* g, float a, float d) {
  return To<float>([g] { return g->alpha(); }, [g](const float& v) { g->SetAlpha(v); }, a, d, g);
}
Tween Tweens::Fade(AudioSource* s, float v, float d) {
  return To<float>([s] { return s->volume(); }, [s](const float& x) { s->SetVolume(x); }, v, d, s);
}
Tween Tweens::Pitch(AudioSource* s, float p, float d) {
  return To<float>([s] { return s->pitch(); }, [s](const float& x) { s->SetPitch(x); }, p, d, s);
}
// The lambdas share ownership, so the material lives at least as long as they do. No target is
// passed, so Kill and IsTweening by target cannot find this tween; give it an id for that.
Tween Tweens::Fade(const std::shared_ptr<Material>& m, float a, float d) {
  return To<float>([m] { return m->color().a; },
                   [m](const float& v) {
                     engine::Color c = m->color();
                     c.a = v;
                     m->SetColor(c);
                   },
                   a, d);
}
Tween Tweens::ColorTo(const std::shared_ptr<Material>& m, const engine::Color& end, float d) {
  return To<engine::Color>([m] { return m->color(); }, [m](const engine::Color& c) { m->SetColor(c); }, end, d);
}
Tween Tweens::FillAmount(Image* i, float end, float d) {
  return To<float>([i] { return i->fillAmount(); }, [i](const float& v) { i->SetFillAmount(v); }, end, d, i);
}
Tween Tweens::Value(Slider* s, float end, float d) {
  return To<float>([s] { return s->value(); }, [s](const float& v) { s->SetValue(v); }, end, d, s);
}
Tween Tweens::FieldOfView(Camera* c, float end, float d) {
  return To<float>([c] { return c->fieldOfView; }, [c](const float& v) { c->fieldOfView = v; }, end, d, c);
}
Tween Tweens::OrthoSize(Camera* c, float end, float d) {
  return To<float>([c] { return c->orthographicSize; }, [c](const float& v) { c->orthographicSize = v; }, end, d, c);
}

// ---- control ----

namespace {
// Applies act to the matching top-level tweens and returns how many there were. Each tween is
// tested just before its own act, so one killed by an earlier callback is passed over. Without a
// tween system the result is 0.
template <class Pred, class Act>
int ForEach(Pred pred, Act act) {
  TweenSystem* sys = TweenSystem::Find();
  if (!sys) return 0;
  // A copy: killing runs callbacks, which may make or kill tweens.
  std::vector<std::shared_ptr<TweenCore>> all = sys->tweens();
  int n = 0;
  for (auto& t : all)
    if (t->active && !t->nested && pred(*t)) {
      act(Tween(t));
      ++n;
    }
  return n;
}
}  // namespace

int Tweens::Kill(const std::string& id, bool complete) {
  return ForEach([&](const TweenCore& t) { return t.id == id; }, [&](Tween t) { t.Kill(complete); });
}
int Tweens::Kill(const Object* target, bool complete) {
  return ForEach([&](const TweenCore& t) { return t.hasTarget && t.target.Get() == target; }, [&](Tween t) { t.Kill(complete); });
}
int Tweens::KillAll(bool complete) {
  return ForEach([](const TweenCore&) { return true; }, [&](Tween t) { t.Kill(complete); });
}
int Tweens::Complete(const std::string& id) {
  return ForEach([&](const TweenCore& t) { return t.id == id; }, [](Tween t) { t.Complete(); });
}
int Tweens::Pause(const std::string& id) {
  return ForEach([&](const TweenCore& t) { return t.id == id && t.playing; }, [](Tween t) { t.Pause(); });
}
int Tweens::Play(const std::string& id) {
  return ForEach([&](const TweenCore& t) { return t.id == id && !t.playing; }, [](Tween t) { t.Play(); });
}
int Tweens::PauseAll() {
  return ForEach([](const TweenCore& t) { return t.playing; }, [](Tween t) { t.Pause(); });
}
int Tweens::PlayAll() {
  return ForEach([](const TweenCore& t) { return !t.playing; }, [](Tween t) { t.Play(); });
}
// The empty act turns ForEach into a counter. A tween still in its delay counts; a paused one or a
// child of a sequence does not.
bool Tweens::IsTweening(const std::string& id) {
  return ForEach([&](const TweenCore& t) { return t.id == id && t.playing && !t.complete; }, [](Tween) {}) > 0;
}
bool Tweens::IsTweening(const Object* target) {
  return ForEach([&](const TweenCore& t) { return t.hasTarget && t.target.Get() == target && t.playing && !t.complete; },
                 [](Tween) {}) > 0;
}
int Tweens::TotalPlayingTweens() {
  return ForEach([](const TweenCore& t) { return t.playing && !t.complete; }, [](Tween) {});
}
// Includes paused tweens and completed ones that were not killed; a sequence counts as one,
// whatever it holds.
int Tweens::TotalActiveTweens() {
  return ForEach([](const TweenCore&) { return true; }, [](Tween) {});
}

void Tweens::SetDefaultEase(Ease ease) { TweenSystem::Get().defaultEase = ease; }
void Tweens::SetDefaultAutoKill(bool autoKill) { TweenSystem::Get().defaultAutoKill = autoKill; }
// A negative scale would run delays and positions backwards, so the lowest is 0, which holds time
// still.
void Tweens::SetTimeScale(float scale) { TweenSystem::Get().timeScale = std::max(0.0f, scale); }
float Tweens::timeScale() {
  TweenSystem* s = TweenSystem::Find();
  return s ? s->timeScale : 1.0f;
}
void Tweens::SetCapacity(int, int) {
  // Tweens live in one growing list; there is nothing to reserve.
}

}  // namespace engine
