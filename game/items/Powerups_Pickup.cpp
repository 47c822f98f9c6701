/*
 * Labels a power-up in the level and grants it to the player on contact. Start makes the collider
 * a trigger and has SetChildUI fill in the label and icon, after which SetLookAt turns the label
 * to the main camera every frame. OnTriggerEnter passes the type and the pickup itself to
 * PowerupsManager, so the amounts set here can be read from it, then shows the message, plays the
 * sound and deactivates the object.
 */
#include "game/items/Powerups_Pickup.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fps/gc_PlayerDialoguesManager.h"
#include "game/items/PickupMessage.h"
#include "game/items/PowerupsManager.h"

ENGINE_REGISTER_NS(Korvane, Powerups_Pickup) {
  using P = Korvane::Powerups_Pickup;
  t.Field("_PowerupType", &P::_PowerupType)
      .Field("pickupSound", &P::pickupSound)
      .Field("PickupTextTemplate", &P::PickupTextTemplate)
      .Field("healthAmount", &P::healthAmount)
      .Field("InvincibilityDuration", &P::InvincibilityDuration)
      .Field("SpeedBoostAmount", &P::SpeedBoostAmount)
      .Field("SpeedBoostDuration", &P::SpeedBoostDuration)
      .Field("DamageMultiplierAmount", &P::DamageMultiplierAmount)
      .Field("DamageMultiplierDuration", &P::DamageMultiplierDuration)
      .Field("InfiniteAmmoDuration", &P::InfiniteAmmoDuration)
      .Field("PickupHUD", &P::PickupHUD)
      .Field("PickupMessagesContainer", &P::PickupMessagesContainer)
      .Method("ShowPickupMessage", &P::ShowPickupMessage);
}

namespace Korvane {

namespace {

// Looks the value up in the enum's reflected names, so the text follows that table; a value with
// no name there reads "Powerup".
std::string TypeName(PowerupType type) {
  for (const auto& [name, value] : engine::EnumNames<PowerupType>::Get())
    if (value == static_cast<int>(type)) return name;
  return "Powerup";
}

}  // namespace

// Found by name; the result overwrites whatever the field held before.
void Powerups_Pickup::Awake() { PickupMessagesContainer = engine::ObjectOps::Find("PickupMessagesContainer"); }

void Powerups_Pickup::Start() {
  if (auto* collider = GetComponent<engine::Collider>()) collider->isTrigger = true;
  SetChildUI();
}

void Powerups_Pickup::SetChildUI() {
  PickupHUD = transform()->Find("PickupHUD");
  if (!PickupHUD) return;
  if (auto* label = PickupHUD->GetComponentInChildren<engine::Text>(true))
    label->text = "Pickup\n" + TypeName(_PowerupType);
  if (engine::Transform* icon = transform()->Find("PickupHUD/Container/Icon"))
    if (auto* image = icon->GetComponent<engine::Image>())
      if (PowerupsManager* manager = PowerupsManager::Instance.Get()) image->sprite = manager->Icon(_PowerupType);
  // Mirrored, so that it reads the right way round while it faces the camera.
  engine::Vector3 scale = PickupHUD->localScale();
  // The sign flip is not repeatable: a second SetChildUI call would undo the mirroring and start a
  // second SetLookAt loop.
  scale.x = -scale.x;
  PickupHUD->SetLocalScale(scale);
  StartCoroutine(SetLookAt());
}

engine::Routine Powerups_Pickup::SetLookAt() {
  while (true) {
    // Read again each frame, so the label follows a change of main camera and simply waits while
    // there is none.
    const engine::Camera* camera = engine::Camera::main();
    if (PickupHUD && camera) PickupHUD->LookAt(camera->transform());
    co_await engine::NextFrame{};
  }
}

void Powerups_Pickup::OnTriggerEnter(engine::Collider* other) {
  // The active check stops a second grant when another player collider enters after the pickup was
  // switched off.
  if (!other || !other->CompareTag("Player") || !gameObject()->activeInHierarchy()) return;
  if (PowerupsManager* manager = PowerupsManager::Instance.Get()) manager->InitializePowerup(_PowerupType, *this);
  ShowPickupMessage();
  if (pickupSound) engine::AudioSource::PlayClipAtPoint(pickupSound, transform()->position());
  if (gc_PlayerDialoguesManager* dialogues = gc_PlayerDialoguesManager::Instance.Get()) dialogues->PlayDialogueClip(0);
  gameObject()->SetActive(false);
}

void Powerups_Pickup::ShowPickupMessage() {
  ShowPickupMessageLine(PickupTextTemplate, PickupMessagesContainer, "Picked " + TypeName(_PowerupType));
}

}  // namespace Korvane
