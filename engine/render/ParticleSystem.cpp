/*
 * Emits, moves and retires point particles in world space. The render world calls Advance once a
 * frame: it ages the living particles first, then turns the elapsed cycle time into a count for
 * EmitNow. Three flags steer this: emitting_ lets new particles out, playing_ lasts until the
 * final ones are gone, and paused_ freezes both. Play, Stop, Pause, Clear, IsAlive and Simulate go
 * through ForEach to reach the child systems too.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void ParticleSystem::MainModule::Reflect(RecordBuilder<MainModule>& b) {
  b.Field("duration", &MainModule::duration)
      .Field("loop", &MainModule::loop)
      .Field("startDelay", &MainModule::startDelay)
      .Field("startLifetime", &MainModule::startLifetime)
      .Field("startSpeed", &MainModule::startSpeed)
      .Field("startSize", &MainModule::startSize)
      .Field("startColor", &MainModule::startColor)
      .Field("gravityModifier", &MainModule::gravityModifier)
      .Field("maxParticles", &MainModule::maxParticles)
      .Field("playOnAwake", &MainModule::playOnAwake)
      .Field("useUnscaledTime", &MainModule::useUnscaledTime)
      .Field("simulationSpeed", &MainModule::simulationSpeed);
}

void ParticleSystem::EmissionModule::Reflect(RecordBuilder<EmissionModule>& b) {
  b.Field("enabled", &EmissionModule::enabled)
      .Field("rateOverTime", &EmissionModule::rateOverTime)
      .Field("bursts", &EmissionModule::bursts);
}

ENGINE_REGISTER(ParticleSystem) {
  t.Field("main", &ParticleSystem::main).Field("emission", &ParticleSystem::emission).Field("shapeAngle", &ParticleSystem::shapeAngle);
}

ParticleSystem::~ParticleSystem() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

// The seed comes from the instance ID, so a system repeats its own random sequence each time it is
// enabled. OnDisable leaves the play state alone, so a system that was playing carries on from
// where it was. Children are left out here because each runs its own OnEnable.
void ParticleSystem::OnEnable() {
  RenderWorld::Get().Add(this);
  rng_.InitState(0x51ed270bu + GetInstanceID());
  if (main.playOnAwake && !playing_) Play(false);
}

void ParticleSystem::OnDisable() {
  if (RenderWorld* w = RenderWorld::Find()) w->Remove(this);
}

// Without an owning object there is no hierarchy to search, so only this system is visited.
template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
  if (!withChildren || !gameObject()) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    // Resuming keeps the cycle time, the carry and the remaining delay; only a fresh start resets
    // them.
    if (p.paused_) {
      p.paused_ = false;
      return;
    }
    if (p.playing_ && p.emitting_) return;  // already running: Play does not restart
    // Also reached by a one-shot that has finished emitting but still has particles in flight: it
    // begins a new cycle and those particles stay.
    p.playing_ = p.emitting_ = true;
    p.time_ = 0.0f;
    p.emitCarry_ = 0.0f;
    p.delayLeft_ = p.main.startDelay;
  });
}

// With StopEmitting the particles already out live on: Advance still ages them, and IsAlive stays
// true until they are gone although isPlaying is false.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForEach(withChildren, [behavior](ParticleSystem& p) {
    p.playing_ = p.emitting_ = p.paused_ = false;
    p.time_ = 0.0f;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) p.particles_.clear();
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) {
    if (p.playing_ || !p.particles_.empty()) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForEach(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  bool alive = false;
  // The cast is needed because ForEach is not const; the lambda only reads.
  const_cast<ParticleSystem*>(this)->ForEach(withChildren, [&](ParticleSystem& p) {
    alive = alive || p.playing_ || !p.particles_.empty();
  });
  return alive;
}

void ParticleSystem::Emit(int count) { EmitNow(count); }

// Particles beyond maxParticles are dropped, not held back for later: with 995 alive and a limit
// of 1000, a count of 30 adds 5.
void ParticleSystem::EmitNow(int count) {
  const Transform* t = transform();
  const Vector3 origin = t ? t->position() : Vector3();
  const Quaternion rot = t ? t->rotation() : Quaternion::identity();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < main.maxParticles; ++i) {
    // A direction inside the cone: tilt from +z by up to shapeAngle, spun round it.
    float tilt = rng_.Range(0.0f, shapeAngle);
    float spin = rng_.Range(0.0f, 360.0f);
    // The tilt leans +z about x, then the spin turns the result about z; the transform's rotation
    // is applied afterwards, for the velocity.
    Vector3 dir = Quaternion::AngleAxis(spin, Vector3::forward()) * (Quaternion::AngleAxis(tilt, Vector3::right()) * Vector3::forward());
    Particle p;
    p.position = origin;
    p.velocity = rot * dir * main.startSpeed;
    p.startLifetime = p.remainingLifetime = main.startLifetime;
    p.size = main.startSize;
    p.color = main.startColor;
    particles_.push_back(p);
  }
}

// Existing particles move before new ones are emitted, so a new particle stays at the emitter
// until the next call.
void ParticleSystem::Advance(float dt) {
  if (paused_ || dt <= 0.0f) return;
  dt *= main.simulationSpeed;
  const Vector3 gravity = Vector3(0, -9.81f, 0) * main.gravityModifier;
  for (auto& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so this step's gravity already counts in this step's move.
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.remainingLifetime <= 0.0f; }),
                   particles_.end());
  if (emitting_) {
    float step = dt;
    if (delayLeft_ > 0.0f) {
      // Only the time left after the delay emits: 0.01 s of delay and a step of 0.016 leave 0.006.
      delayLeft_ -= step;
      step = delayLeft_ < 0.0f ? -delayLeft_ : 0.0f;
    }
    // A step that crosses the end of a cycle is split there. With duration 5, time_ 4.99 and a
    // step of 0.02, the first pass uses 0.01 and the second puts the rest into the next cycle.
    while (step > 0.0f && emitting_) {
      const float prev = time_;
      const float left = main.duration - time_;
      const float used = std::min(step, left);
      time_ += used;
      step -= used;
      if (emission.enabled) {
        // The fraction is carried over so that low rates still emit: at 10 per second a 0.02 s
        // step adds 0.2, so a carry of 0.9 becomes 1.1, which emits one and keeps 0.1.
        emitCarry_ += emission.rateOverTime * used;
        int n = static_cast<int>(std::floor(emitCarry_));
        emitCarry_ -= static_cast<float>(n);
        // The window includes its start and excludes its end, so a burst at 0 fires in the first
        // step of a cycle and neighbouring steps never both fire the same one.
        for (const auto& b : emission.bursts)
          if (b.time >= prev && b.time < time_) n += b.count;  // the cycle time passed it in this step
        EmitNow(n);
      }
      if (time_ >= main.duration) {
        // A looping system with zero duration must end here: each pass would use no time and the
        // loop would not finish.
        if (main.loop && main.duration > 0.0f) {
          time_ = 0.0f;
        } else {
          emitting_ = false;
          time_ = main.duration;
        }
      }
    }
  }
  // A one-shot counts as playing until its last particle dies.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
  ForEach(withChildren, [&](ParticleSystem& p) {
    // The flags are cleared before Play, which would otherwise only resume a paused system or
    // ignore a running one.
    if (restart) {
      p.particles_.clear();
      p.playing_ = false;
      p.emitting_ = false;
      p.paused_ = false;
      p.Play(false);
    }
    const float step = 1.0f / 60.0f;
    // Fixed steps of at most 1/60 s, the last one shortened to fit: 0.04 s runs as two full steps
    // and one of about 0.0067.
    for (float done = 0.0f; done < t; done += step) p.Advance(std::min(step, t - done));
  });
}

}  // namespace engine
