#pragma once
#include "engine/reflect/FieldTraits.h"
#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/runtime/Random.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

struct ParticleBurst {
  float time = 0.0f;  // seconds into each cycle
  int count = 30;
  static void Reflect(RecordBuilder<ParticleBurst>& b) { b.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count); }
};

// An emitter simulated headless with plain points (position, velocity, life), so its state can
// be read and the backend can draw sprites there. Particles leave from the transform's position
// in a cone around its +z and live in world space.
class ParticleSystem : public Behaviour {
  ENGINE_COMPONENT(ParticleSystem, Behaviour)

 public:
  struct MainModule {
    float duration = 5.0f;  // seconds of one emission cycle
    bool loop = true;
    float startDelay = 0.0f;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    float simulationSpeed = 1.0f;
    static void Reflect(RecordBuilder<MainModule>& b);
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
    static void Reflect(RecordBuilder<EmissionModule>& b);
  };
  struct Particle {
    Vector3 position, velocity;
    float startLifetime = 0.0f, remainingLifetime = 0.0f, size = 1.0f;
    Color color = Color::white();
  };

  ~ParticleSystem() override;

  MainModule main;
  EmissionModule emission;
  float shapeAngle = 25.0f;  // half angle of the emission cone, degrees

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  void Emit(int count);  // at once, playing or not
  // Runs the simulation forward by t seconds (for tests and previews).
  void Simulate(float t, bool withChildren = true, bool restart = true);

  // Playing from Play until stopped, or until a cycle that does not loop has ended and its last
  // particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void Advance(float dt);  // by the render world each frame

 private:
  template <class F>
  void ForEach(bool withChildren, F&& f);
  void EmitNow(int count);
  bool playing_ = false, emitting_ = false, paused_ = false;
  float time_ = 0.0f, delayLeft_ = 0.0f, emitCarry_ = 0.0f;
  std::vector<Particle> particles_;
  Random rng_{0x51ed270b};
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::ParticleSystemStopBehavior, {"StopEmittingAndClear", 0}, {"StopEmitting", 1})
