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

class WeaponShooter;
class WeaponProceduralKorvane;

// The weapon in hand, its magazine and reserve, the reload, and the ammunition HUD.
class gc_AmmoManager : public engine::Behaviour {
  ENGINE_COMPONENT(gc_AmmoManager, engine::Behaviour)

 public:
  static engine::Ref<gc_AmmoManager> Instance;

  // The record of the firearm in hand; null while the weapon in hand is not a firearm.
  Shoot* currentWeaponShooterProperties = nullptr;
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
  // Refills the magazine from the reserve; returns the rounds now loaded.
  int GetCurrentAmmo();
  // Spends one round (none with infinite ammunition); returns the rounds left.
  int ReduceAmmo();
  int ReloadAmmo();
  void SetAmmoUI();

  // The firearm in hand, or null.
  WeaponShooter* CurrentShooter();

 private:
  // A reload motion that was cut off (its weapon switched off) leaves no reload flag behind.
  void EndInterruptedReload();

  engine::Ref<WeaponShooter> shooter_;
  engine::Ref<WeaponProceduralKorvane> reloadOwner_;
  engine::Coroutine reload_;
};

}  // namespace Korvane
