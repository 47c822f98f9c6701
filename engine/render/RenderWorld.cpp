/*
 * Keeps the lists of live drawable components that a backend reads, and advances the animated
 * ones. The lists hold plain pointers and own nothing, so a component must be removed before it
 * dies. Find returns null when no runtime is current, which lets destructors skip the removal.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Terrain.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {
// Adding twice leaves one entry in its first place, so nothing is listed twice.
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
  if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
// Only addresses are compared, never the objects, so a destructor can call this; an absent pointer
// changes nothing.
template <class T, class U>
void Drop(std::vector<T*>& v, U* p) {
  v.erase(std::remove_if(v.begin(), v.end(), [p](T* e) { return static_cast<const void*>(e) == static_cast<const void*>(p); }),
          v.end());
}
}  // namespace

RenderWorld& RenderWorld::Get() { return Runtime::Get().System<RenderWorld>(); }
RenderWorld* RenderWorld::Find() {
  Runtime* rt = Runtime::Current();
  return rt ? rt->FindSystem<RenderWorld>() : nullptr;
}

void RenderWorld::Add(RenderSettings* s) { AddOnce(settings_, s); }
void RenderWorld::Remove(RenderSettings* s) { Drop(settings_, s); }
void RenderWorld::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderWorld::Remove(Camera* c) { Drop(cameras_, c); }
void RenderWorld::Add(Renderer* r) { AddOnce(renderers_, r); }
// Trails sit in two lists and have no Remove of their own, so this clears both; the cast brings
// the two pointers to the same base type before comparing.
void RenderWorld::Remove(Renderer* r) {
  Drop(renderers_, r);
  trails_.erase(std::remove_if(trails_.begin(), trails_.end(), [r](TrailRenderer* t) { return static_cast<Renderer*>(t) == r; }),
                trails_.end());
}
void RenderWorld::Add(TrailRenderer* t) {
  AddOnce(renderers_, static_cast<Renderer*>(t));
  AddOnce(trails_, t);
}
void RenderWorld::Add(Light* l) { AddOnce(lights_, l); }
void RenderWorld::Remove(Light* l) { Drop(lights_, l); }
void RenderWorld::Add(ParticleSystem* p) { AddOnce(particles_, p); }
void RenderWorld::Remove(ParticleSystem* p) { Drop(particles_, p); }
void RenderWorld::Add(Terrain* t) { AddOnce(terrains_, t); }
void RenderWorld::Remove(Terrain* t) { Drop(terrains_, t); }

std::vector<Camera*> RenderWorld::cameras() const {
  std::vector<Camera*> out = cameras_;
  // Stable, so cameras of equal depth keep the order in which they were added; sorting a copy
  // leaves cameraList unchanged.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void RenderWorld::OnAnimate() {
  const TimeState& t = Runtime::Get().time();
  // Copies: an autodestructing trail or a particle system's owner may leave during the pass.
  std::vector<ParticleSystem*> ps = particles_;
  // Each system picks its clock, so one on unscaled time still moves while the scaled delta is
  // zero.
  for (ParticleSystem* p : ps) p->Advance(p->main.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  std::vector<TrailRenderer*> trails = trails_;
  for (TrailRenderer* tr : trails) tr->Advance(t.deltaTime);
}

}  // namespace engine
