#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Dravik {
class DravikZombieStateManager;
}

namespace Korvane {

// A barricade the player builds board by board while standing in its trigger and looking at its
// "BarricadesLookAt" target; zombies knock the last standing board out, and each knock holds the
// building back for a cooldown. The HUD panel ("BarricadesHUD" and its slider, rotary and text)
// shows the progress.
class DynamicBarricades : public engine::Behaviour {
  ENGINE_COMPONENT(DynamicBarricades, engine::Behaviour)

 public:
  static constexpr float kKnockImpulse = 1.2f;
  static constexpr float kKnockedBoardSeconds = 1.5f;
  static constexpr float kLookDistance = 3.0f;
  static constexpr float kStartOffset = 3.5f;  // a board waiting off-site, out along its local z
  static constexpr float kFlyInOffset = 2.5f;  // where a board starts its flight
  static constexpr float kRotaryStep = 10.0f;

  std::vector<engine::Ref<engine::Transform>> ChildBarricades;  // the boards, in build order
  float totalContructionLength = 2.0f;
  engine::LayerMask BarricadeLayer = 0;
  bool startDisabled = true;
  engine::Ref<engine::GameObject> AddFx;  // landing effect, copied onto each board
  std::shared_ptr<engine::AudioClip> AddSFX;
  std::shared_ptr<engine::AudioClip> CompletionSFX;
  bool allDequed = false;  // every board has been knocked down
  engine::Ref<Dravik::DravikZombieStateManager> Zombie;  // the zombie attacking now
  engine::Ref<engine::Transform> _cam;
  std::vector<engine::Vector3> cachePositions;
  std::vector<engine::Ref<engine::ParticleSystem>> cacheFX;
  float eachBarricadeDuration = 0.0f;
  bool isAddingBarricade = false;
  int BarricadeIndex = 0;  // boards standing
  int lastDestroyedBarricade = 0;
  float cooldown = 10.0f;
  float cooldownTimer = 0.0f;
  engine::Ref<engine::AudioSource> _source;
  engine::Ref<engine::CanvasGroup> BarricadesHUD;
  engine::Ref<engine::Slider> BarricadesSlider;
  engine::Ref<engine::Transform> BarricadeRotary;
  engine::Ref<engine::Text> BarricadeText;
  int SliderAmount = 0;
  int cacheSliderValue = 0;

  void Awake() override;
  void Initialize();
  void Update() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

  void StartContruction();
  bool LookingAtBarricade();
  engine::Routine AddBarricades();
  // A zombie's blow: the last standing board falls out.
  void OnDamage();

 private:
  engine::Routine DequeBarricade(int k);
  int BoardCount() const { return static_cast<int>(ChildBarricades.size()); }
  void ShowPanel(bool on);
  void SetText(const std::string& text);
  void SpinRotary();
  void ShowProgress();
  void SliderToMax();
  // Forgets a zombie that is gone, dead or busy with something else.
  void ReleaseZombie();
};

}  // namespace Korvane
