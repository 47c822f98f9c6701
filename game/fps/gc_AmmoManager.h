#pragma once
#include <memory>

#include "engine/object/Behaviour.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fps/Shoot.h"

namespace Korvane {

// The weapon in hand, its magazine and reserve, the reload, and the ammunition HUD.
class gc_AmmoManager : public engine::Behaviour {
  ENGINE_COMPONENT(gc_AmmoManager, engine::Behaviour)

 public:
  static engine::Ref<gc_AmmoManager> Instance;

  Shoot* currentWeaponShooterProperties = nullptr;  // the record of the firearm in hand
  engine::Ref<engine::Image> currentWeaponImage;
  engine::Ref<engine::Text> currentWeaponCurrentAmmoText;
  engine::Ref<engine::Text> currentWeaponTotalAmmoText;
  engine::Ref<engine::CanvasGroup> WeaponHUD;
  engine::Ref<engine::Transform> _currentWeapon;
  int currentWeaponCurrentAmmo = 0;
  int currentWeaponCapacity = 0;
  int currentWeaponTotalAmmo = 0;
  bool isReloading = false;
  bool isEquipping = false;
  bool isThrowing = false;

  void Awake() override;
  void Update() override;

  // Makes a weapon the one in hand (every switch calls this).
  void Initialize(engine::Transform* weapon, const std::shared_ptr<engine::Sprite>& icon);
  void ReloadCurrentWeapon();
  int GetCurrentAmmo();
  int ReduceAmmo();
  int ReloadAmmo();
  void SetAmmoUI();
};

}  // namespace Korvane
