#pragma once
#include <string>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/CustomEvents.h"
#include "game/fps/Throwables.h"

namespace Korvane {

class KorvaneFPSController;
class gc_AmmoManager;
class Inventory;

// The player's throwables: the stacks it carries, the selected kind and its HUD, the throw on
// the throw input and the release of the world item after the hand model's delay. Stacks change
// only by throws and pickups; nothing is kept between levels.
class ThrowablesHandler : public engine::Behaviour {
  ENGINE_COMPONENT(ThrowablesHandler, engine::Behaviour)

 public:
  static engine::Ref<ThrowablesHandler> Instance;

  int _currentEquipped = 0;
  engine::Ref<engine::GameObject> PickupTextTemplate;
  std::vector<Throwables> AllThrowables;
  CustomEvents OnThrowEvent;
  engine::Ref<KorvaneFPSController> _Controller;
  engine::Ref<gc_AmmoManager> _ammoManager;
  engine::Ref<engine::Transform> ThrowablesPool;
  engine::Ref<engine::Image> ThrowablesIcon;
  engine::Ref<engine::Text> ThrowableItemQuantityText;
  engine::Ref<engine::GameObject> ThrowablesHUD;
  engine::Ref<engine::GameObject> PickupMessagesContainer;
  engine::Ref<Inventory> _inventory;

  void Awake() override;
  void Start() override;
  void Update() override;

  void AddItemOnPickup(const std::string& name);
  void SelectThisItem(const std::string& name);
  void UpdateCurrentSelectedThrowableUI();
  void ShowPickupMessage(const std::string& name);
  // Lets the item of the last throw go from the camera (scheduled by each throw).
  void SpawnItemInWorldSpace();

 private:
  bool CanThrow() const;
  void ThrowSelected();
  // The kind of each throw whose item is still in the hand, oldest first: a selection made
  // before the release does not change what leaves the hand.
  std::vector<int> pendingReleases_;
  bool warnedNoHand_ = false;
};

}  // namespace Korvane
