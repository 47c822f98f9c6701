#pragma once
#include <vector>

#include "engine/runtime/RuntimeSystem.h"

namespace engine {

class Camera;
class Renderer;
class Light;
class ParticleSystem;
class TrailRenderer;
class Terrain;
class RenderSettings;

// What a backend draws this frame: the live (enabled, active) cameras, renderers, lights,
// particle systems and terrains of one runtime, in the order they came alive. Components enter
// in OnEnable and leave in OnDisable or when destroyed. Particles and trails advance here at the
// animation step of the frame.
class RenderWorld : public RuntimeSystem {
 public:
  static RenderWorld& Get();
  static RenderWorld* Find();

  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Renderer* r);
  void Remove(Renderer* r);
  void Add(TrailRenderer* t);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(Terrain* t);
  void Remove(Terrain* t);
  void Add(RenderSettings* s);
  void Remove(RenderSettings* s);

  const std::vector<Camera*>& cameraList() const { return cameras_; }
  std::vector<Camera*> cameras() const;  // in rising depth (draw order)
  const std::vector<Renderer*>& renderers() const { return renderers_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<Terrain*>& terrains() const { return terrains_; }
  const std::vector<RenderSettings*>& renderSettings() const { return settings_; }

  void OnAnimate() override;

 private:
  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<Terrain*> terrains_;
  std::vector<RenderSettings*> settings_;
};

}  // namespace engine
