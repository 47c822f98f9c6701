/*
 * Flies an object round a loop of checkpoints, spins its rotor and silences its motor during a
 * pause. Awake aims each checkpoint at its successor, puts the helicopter on the first and starts
 * a leg. FlyLeg queues a move and a turn whose callbacks pick the next checkpoint and start the
 * next leg, so the flight carries itself on while Update turns only the rotor.
 */
#include "game/enemies/Helicopter.h"

#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "engine/tween/Ease.h"
#include "game/core/Events.h"

ENGINE_REGISTER_NS(Brannoc, Helicopter) {
  using H = Brannoc::Helicopter;
  t.Field("rotor", &H::rotor).Field("motorSound", &H::motorSound).Field("points", &H::points);
}

namespace Brannoc {

namespace {
constexpr float kTurnSeconds = 2.0f;  // the turn toward the next checkpoint after each arrival
}  // namespace

void Helicopter::CheckPoint::Reflect(engine::RecordBuilder<CheckPoint>& b) {
  b.Field("point", &CheckPoint::point).Field("moveTime", &CheckPoint::moveTime);
}

void Helicopter::Awake() {
  if (points.size() == 1) engine::Log::Error("Helicopter: points count must be more than 1.");
  Quillet::Core::Events::GamePaused += Quillet::Core::Callback<>(this, &Helicopter::StopMotor);
  Quillet::Core::Events::GameResumed += Quillet::Core::Callback<>(this, &Helicopter::PlayMotor);
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    engine::Transform* here = points[i].point.Get();
    // The modulo closes the loop: with 3 points, index 2 looks at index 0. These rotations later
    // serve as the goals of the turns in FlyLeg.
    engine::Transform* next = points[(i + 1) % n].point.Get();
    if (here && next && here != next) here->LookAt(next);
  }
  // A flight needs two checkpoints and a place to start. This also keeps an empty list from
  // reaching the modulo by zero in Advance.
  if (n < 2 || !points[0].point) return;
  SetPosition(points[0].point->position());
  SetRotation(points[0].point->rotation());
  Advance();
  FlyLeg();
}

void Helicopter::Advance() {
  nextPointIndex = (nextPointIndex + 1) % static_cast<int>(points.size());
  nextPoint = points[static_cast<size_t>(nextPointIndex)];
}

void Helicopter::FlyLeg() {
  engine::Transform* goal = nextPoint.point.Get();
  if (!goal) {
    // No callback is queued on this path, so nothing starts another leg.
    engine::Log::Error("Helicopter " + gameObject()->name + ": checkpoint " + std::to_string(nextPointIndex) +
                       " has no transform; the flight stops");
    return;
  }
  // The goal's position and rotation are read when the sequence is built. Advance therefore
  // changes nextPoint between the two tweens without affecting the turn, which still ends at the
  // reached checkpoint's rotation, facing the one after it.
  Sequence({Move(goal->position(), nextPoint.moveTime).SetEase(engine::Ease::InOutQuad),
            OnFinish([this] { Advance(); }),
            Rotate(goal->rotation(), kTurnSeconds).SetEase(engine::Ease::InOutQuad),
            OnFinish([this] { FlyLeg(); })});
}

void Helicopter::Update() {
  if (engine::Transform* r = rotor.Get()) r->RotateAround(r->position(), r->up(), rotorSpeed * engine::Time::deltaTime());
}

void Helicopter::StopMotor() {
  if (engine::AudioSource* s = motorSound.Get()) s->Stop();
}

void Helicopter::PlayMotor() {
  if (engine::AudioSource* s = motorSound.Get()) s->Play();
}

void Helicopter::OnDestroy() {
  Base::OnDestroy();
  Quillet::Core::Events::GamePaused -= Quillet::Core::Callback<>(this, &Helicopter::StopMotor);
  Quillet::Core::Events::GameResumed -= Quillet::Core::Callback<>(this, &Helicopter::PlayMotor);
}

}  // namespace Brannoc
