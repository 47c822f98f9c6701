/*
 * Offers the key while the player stands in its trigger, and on pickup clears needsKey on the
 * listed doors, fires OnPickup and destroys its own object. hasPicked links the steps: it stops a
 * second pickup and keeps the prompt from coming back. The doors stay shut; they just become
 * usable.
 */
#include "game/mission/DoorKey.h"

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/KorvaneFPSController.h"

ENGINE_REGISTER_NS(Korvane, DoorKey) {
  using K = Korvane::DoorKey;
  t.Field("CorrespondingSwitches", &K::CorrespondingSwitches)
      .Field("pickupSound", &K::pickupSound)
      .Field("InteractionText", &K::InteractionText)
      .Field("autoPickup", &K::autoPickup)
      .Field("rotateKey", &K::rotateKey)
      .Field("rotateSpeed", &K::rotateSpeed)
      .Field("OnPickup", &K::OnPickup)
      .Field("hasPicked", &K::hasPicked)
      .Method("PickupKey", &K::PickupKey);
}

namespace Korvane {

void DoorKey::Awake() {
  if (engine::GameObject* icon = engine::ObjectOps::Find("InteractionIcon"))
    InteractionIcon = icon->GetComponent<engine::CanvasGroup>();
  if (engine::GameObject* text = engine::ObjectOps::Find("InteractionText"))
    InteractionTextComponent = text->GetComponent<engine::Text>();
  if (engine::GameObject* crosshair = engine::ObjectOps::Find("Crosshair")) _cpm = crosshair->GetComponent<engine::CanvasGroup>();
  if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = true;
}

void DoorKey::Update() {
  if (rotateKey) transform()->Rotate(engine::Vector3::up(), rotateSpeed);
}

void DoorKey::OnTriggerStay(engine::Collider* other) {
  if (!other || !other->CompareTag("Player") || hasPicked) return;
  KorvaneFPSController* player = KorvaneFPSController::Instance.Get();
  if (autoPickup || (player && player->Inputs.interactionInput)) PickupKey();
  // Runs even right after a pickup in the same call; hasPicked is set by then, so this hides the
  // prompt instead of showing it.
  ToggleInteractionText(true);
}

void DoorKey::OnTriggerExit(engine::Collider* other) {
  if (!other || !other->CompareTag("Player")) return;
  ToggleInteractionText(false);
}

void DoorKey::PickupKey() {
  if (hasPicked) return;
  for (const auto& door : CorrespondingSwitches)
    if (door) door->needsKey = false;
  // Played at a point in the world and not from a source on the key, whose object is destroyed a
  // few lines below.
  if (pickupSound) engine::AudioSource::PlayClipAtPoint(pickupSound, transform()->position());
  OnPickup.Invoke();
  hasPicked = true;
  ToggleInteractionText(false);
  engine::ObjectOps::Destroy(gameObject());
}

// Icon and crosshair have opposite alphas, so one replaces the other. The text is left as it was
// when hiding.
void DoorKey::ToggleInteractionText(bool show) {
  const bool on = show && !hasPicked;
  if (InteractionIcon) InteractionIcon->SetAlpha(on ? 1.0f : 0.0f);
  if (_cpm) _cpm->SetAlpha(on ? 0.0f : 1.0f);
  if (on && InteractionTextComponent) InteractionTextComponent->text = InteractionText;
}

}  // namespace Korvane
