/*
 * Carries a throw from input to flying item in two steps. Update asks CanThrow, and ThrowSelected
 * then takes one from the stack, plays the hand model and schedules SpawnItemInWorldSpace, which
 * launches the world item from the camera after the delay. Pickups enter through AddItemOnPickup
 * and raise the same stacks. Both _currentEquipped and pendingReleases_ hold positions in
 * AllThrowables, so that list must keep its order while the handler runs.
 */
#include "game/fps/ThrowablesHandler.h"

#include "engine/object/ObjectOps.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "game/fps/Inventory.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/WeaponThrowable.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/PickupMessage.h"

ENGINE_REGISTER_NS(Korvane, ThrowablesHandler) {
  using H = Korvane::ThrowablesHandler;
  t.Field("_currentEquipped", &H::_currentEquipped)
      .Field("PickupTextTemplate", &H::PickupTextTemplate)
      .Field("AllThrowables", &H::AllThrowables)
      .Field("OnThrowEvent", &H::OnThrowEvent)
      .Field("_Controller", &H::_Controller)
      .Field("_ammoManager", &H::_ammoManager)
      .Field("ThrowablesPool", &H::ThrowablesPool)
      .Field("ThrowablesIcon", &H::ThrowablesIcon)
      .Field("ThrowableItemQuantityText", &H::ThrowableItemQuantityText)
      .Field("ThrowablesHUD", &H::ThrowablesHUD)
      .Field("PickupMessagesContainer", &H::PickupMessagesContainer)
      .Field("_inventory", &H::_inventory)
      .Method("AddItemOnPickup", &H::AddItemOnPickup)
      .Method("SelectThisItem", &H::SelectThisItem)
      .Method("UpdateCurrentSelectedThrowableUI", &H::UpdateCurrentSelectedThrowableUI)
      .Method("ShowPickupMessage", &H::ShowPickupMessage)
      .Method("SpawnItemInWorldSpace", &H::SpawnItemInWorldSpace);
}

namespace Korvane {

engine::Ref<ThrowablesHandler> ThrowablesHandler::Instance;

void ThrowablesHandler::Awake() {
  _currentEquipped = 0;
  Instance = this;
  // The parent of thrown items sits unrotated at the origin, so it adds no offset to them.
  engine::GameObject* pool = engine::GameObject::Create("ThrowablesPool", gameObject()->scene());
  pool->transform()->SetPosition(engine::Vector3::zero());
  pool->transform()->SetRotation(engine::Quaternion::identity());
  ThrowablesPool = pool->transform();
  PickupMessagesContainer = engine::ObjectOps::Find("PickupMessagesContainer");
  ThrowablesHUD = engine::ObjectOps::Find("ThrowablesHUD");
  // A scene may lack any of these HUD objects; the references then stay null and the code that
  // uses them checks first.
  if (engine::GameObject* icon = engine::ObjectOps::Find("ThrowablesIcon"))
    ThrowablesIcon = icon->GetComponent<engine::Image>();
  if (engine::GameObject* text = engine::ObjectOps::Find("ThrowableItemQuantityText"))
    ThrowableItemQuantityText = text->GetComponent<engine::Text>();
}

void ThrowablesHandler::Start() {
  _Controller = GetComponent<KorvaneFPSController>();
  if (!_Controller) _Controller = GetComponentInParent<KorvaneFPSController>();
  _ammoManager = gc_AmmoManager::Instance;
  _inventory = engine::FindObjectOfType<Inventory>();
  // Hand models stay hidden until ThrowSelected switches one on.
  for (Throwables& kind : AllThrowables)
    if (kind.Throwable) kind.Throwable->gameObject()->SetActive(false);
  for (Throwables& kind : AllThrowables) {
    // A kind not yet carried starts at zero whatever quantity was set for it, so its first pickup
    // makes the stack exactly 1.
    if (!kind.AddToInventory) {
      kind._ItemQuantity = 0;
      continue;
    }
    if (_inventory) _inventory->AddInventorySlot_Throwables(kind.Key(), kind._ItemIcon);
  }
  // Selects the first carried kind. If there is none, _currentEquipped stays 0 and CanThrow
  // refuses through its AddToInventory test.
  for (const Throwables& kind : AllThrowables) {
    if (!kind.AddToInventory) continue;
    SelectThisItem(kind.Key());
    break;
  }
}

void ThrowablesHandler::Update() {
  if (CanThrow()) ThrowSelected();
}

bool ThrowablesHandler::CanThrow() const {
  // The index is checked before it is used, since an empty list still comes with the default
  // selection of 0.
  if (AllThrowables.empty() || _currentEquipped < 0 || _currentEquipped >= static_cast<int>(AllThrowables.size()))
    return false;
  const Throwables& kind = AllThrowables[static_cast<size_t>(_currentEquipped)];
  const KorvaneFPSController* player = _Controller.Get();
  const gc_AmmoManager* ammo = _ammoManager.Get();
  if (!kind.AddToInventory || !player || !ammo) return false;
  // An open inventory, a reload, an equip or a throw in progress each block a new throw.
  if (player->Inputs.inventoryInput || ammo->isReloading || ammo->isEquipping || ammo->isThrowing) return false;
  return player->Inputs.throwItemInput && kind._ItemQuantity >= 1;
}

void ThrowablesHandler::ThrowSelected() {
  // Indexes without a range check, so it may run only after CanThrow has returned true.
  Throwables& kind = AllThrowables[static_cast<size_t>(_currentEquipped)];
  WeaponThrowable* hand = kind.Throwable.Get();
  if (!hand) {
    if (!warnedNoHand_)
      engine::Log::Warning("ThrowablesHandler: \"" + kind.Key() + "\" has no hand model; nothing is thrown");
    warnedNoHand_ = true;  // once, not every frame the input is held
    return;
  }
  // The stack drops when the throw begins, not at the release: 10 becomes 9 while the item is
  // still in the hand.
  kind._ItemQuantity -= 1;
  hand->gameObject()->SetActive(true);
  hand->Throw();
  pendingReleases_.push_back(_currentEquipped);
  // The method is named by a string, which has to match the name registered at the top.
  Invoke("SpawnItemInWorldSpace", hand->AnimationNormalizedTime);
  UpdateCurrentSelectedThrowableUI();
  OnThrowEvent.Invoke();
}

void ThrowablesHandler::SpawnItemInWorldSpace() {
  int index = _currentEquipped;
  // Takes the oldest pending throw. If kind 0 is thrown and kind 1 selected before the release,
  // the list still holds 0 and kind 0 leaves the hand. With nothing pending, a direct call uses
  // the current selection.
  if (!pendingReleases_.empty()) {
    index = pendingReleases_.front();
    pendingReleases_.erase(pendingReleases_.begin());
  }
  if (index < 0 || index >= static_cast<int>(AllThrowables.size())) return;
  const Throwables& kind = AllThrowables[static_cast<size_t>(index)];
  // The item in the hand is hidden as its world copy appears.
  if (WeaponThrowable* hand = kind.Throwable.Get())
    if (hand->ItemRenderer) hand->ItemRenderer->SetActive(false);
  const engine::Camera* camera = engine::Camera::main();
  if (!kind._ThrowableItem || !camera) {
    engine::Log::Warning("ThrowablesHandler: \"" + kind.Key() + "\" has no world item or there is no main camera; " +
                         "nothing leaves the hand");
    return;
  }
  const engine::Transform* from = camera->transform();
  ThrowableItem* item = engine::Instantiate(kind._ThrowableItem.Get(), from->position(), from->rotation(),
                                            ThrowablesPool.Get());
  // Tells the item who threw it, which its Start needs in order to ignore the thrower's capsule.
  item->_myController = _Controller;
  // A velocity change ignores mass, so a _ThrowForce of 25 adds a speed of 25 to a light or a
  // heavy item alike.
  if (auto* body = item->GetComponent<engine::Rigidbody>())
    body->AddForce(from->forward() * kind._ThrowForce, engine::ForceMode::VelocityChange);
}

// An unknown name leaves the selection and the HUD as they are. The loop runs on after a match, so
// among kinds with equal keys the last one stays selected.
void ThrowablesHandler::SelectThisItem(const std::string& name) {
  for (size_t i = 0; i < AllThrowables.size(); ++i) {
    if (AllThrowables[i].Key() != name) continue;
    if (ThrowablesHUD)
      if (auto* group = ThrowablesHUD->GetComponent<engine::CanvasGroup>()) group->SetAlpha(1.0f);
    _currentEquipped = static_cast<int>(i);
    UpdateCurrentSelectedThrowableUI();
  }
}

void ThrowablesHandler::UpdateCurrentSelectedThrowableUI() {
  if (_currentEquipped < 0 || _currentEquipped >= static_cast<int>(AllThrowables.size())) return;
  const Throwables& kind = AllThrowables[static_cast<size_t>(_currentEquipped)];
  if (ThrowablesIcon) ThrowablesIcon->sprite = kind._ItemIcon;
  if (ThrowableItemQuantityText) ThrowableItemQuantityText->text = std::to_string(kind._ItemQuantity);
}

// Only the first kind with a matching key is raised, and an unknown name does nothing, not even
// show a message.
void ThrowablesHandler::AddItemOnPickup(const std::string& name) {
  for (Throwables& kind : AllThrowables) {
    if (kind.Key() != name) continue;
    kind._ItemQuantity += 1;
    ShowPickupMessage(name);
    // This redraws the selected kind, so picking up another kind leaves the shown number
    // unchanged.
    UpdateCurrentSelectedThrowableUI();
    // The flag is set on the first pickup, so later ones add to the stack without making a second
    // inventory slot.
    if (!kind.AddToInventory) {
      kind.AddToInventory = true;
      if (!_inventory) _inventory = engine::FindObjectOfType<Inventory>();
      if (_inventory) _inventory->AddInventorySlot_Throwables(kind.Key(), kind._ItemIcon);
    }
    return;
  }
}

void ThrowablesHandler::ShowPickupMessage(const std::string& name) {
  ShowPickupMessageLine(PickupTextTemplate, PickupMessagesContainer, "Picked " + name);
}

}  // namespace Korvane
