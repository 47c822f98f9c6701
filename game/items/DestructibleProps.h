#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Routine.h"

namespace Korvane {

class Healthbar;

// A crate, barrel or the like that the player's bullets and blades break. Its root collider takes
// the hits; its visible pieces (the renderers under it) fly apart with an explosion push, then
// fade and go, and its DropItems, if any, leave their items behind.
class DestructibleProps : public engine::Behaviour {
  ENGINE_COMPONENT(DestructibleProps, engine::Behaviour)

 public:
  int Health = 100;
  float _destructionForce = 10.0f;
  float range = 5.0f;
  bool fadeMesh = true;
  float fadeMeshDelay = 5.0f;
  float fadeMeshDuration = 0.5f;
  engine::Ref<engine::GameObject> destructionFX;
  std::shared_ptr<engine::AudioClip> destructionSFX;
  std::shared_ptr<engine::Material> faderMaterial;
  std::vector<engine::Ref<engine::Renderer>> childRenderers;
  engine::Ref<Healthbar> healthBar;
  bool hasExploded = false;

  void Awake() override;

  // A broken prop takes no more damage, so it breaks and drops once.
  void OnDamage(int amount);
  void DestroyObject();
  void OnExplosion(float forceAmt, const engine::Vector3& pos, float radius);
  engine::Routine FadeMesh();

 private:
  void DisableOwnCollider();
};

}  // namespace Korvane
