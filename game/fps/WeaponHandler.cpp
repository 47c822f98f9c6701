/*
 * Keeps one weapon in hand and the others put away, with an entry's index in Weapons doubling as
 * its id. Awake captures the scene poses, SetUpEntries then numbers, poses and hides the weapons,
 * and FirstEquip draws entry 0 after that. Later switches come from Update or EquipWeapon and run
 * in EquipWeaponRoutine: make the new weapon current, holster the old one, set the new rest pose,
 * draw. TryNext and TryPrevious ask gc_AmmoManager which weapon is current. The routines run
 * across frames, so the list is looked at afresh after their waits.
 */
#include "game/fps/WeaponHandler.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/tpkit/WeaponUpgradesHelper.h"

ENGINE_REGISTER_NS(Korvane, WeaponHandler) {
  using H = Korvane::WeaponHandler;
  t.Field("Weapons", &H::Weapons)
      .Field("currentWeapon_ID", &H::currentWeapon_ID)
      .Field("nextWeapon_ID", &H::nextWeapon_ID)
      .Field("scrollWheelInput", &H::scrollWheelInput)
      .Method("UnequipCurrentWeapon", &H::UnequipCurrentWeapon)
      .Method("EquipCurrentWeapon", &H::EquipCurrentWeapon)
      .Method("OnWeaponAdded", &H::OnWeaponAdded);
}

namespace Korvane {

namespace {

// Stepping forward past unowned weapons gives up after this many steps.
constexpr int kMaxOwnershipSteps = 20;

// Null both for an entry without an object and for an object without the component, so callers
// need one check.
WeaponProceduralKorvane* Motion(const WeaponClassification& entry) {
  return entry.WeaponObject ? entry.WeaponObject->GetComponent<WeaponProceduralKorvane>() : nullptr;
}

}  // namespace

void WeaponHandler::Awake() {
  player_ = GetComponent<KorvaneFPSController>();
  // The scene pose is taken now, as placed: the weapon in hand already sways (toward a rest not
  // yet set) during the set-up's wait.
  for (WeaponClassification& entry : Weapons) entry.InitializeOriginalValues();
  StartCoroutine(SetUpEntries());
}

void WeaponHandler::Start() { StartCoroutine(FirstEquip()); }

void WeaponHandler::Update() {
  // The controller may sit on another object or wake later, so the shared instance is tried until
  // one is found.
  if (!player_) player_ = KorvaneFPSController::Instance;
  KorvaneFPSInputs* inputs = player_ ? &player_->Inputs : nullptr;
  scrollWheelInput = inputs ? engine::Input::GetAxis(inputs->mouseScrollWheel) : 0.0f;

  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  // Without a current weapon there is nothing to switch from, and a reload, draw or throw in
  // progress must not be cut off by a switch.
  if (!ammo || !ammo->_currentWeapon) return;
  if (ammo->isReloading || ammo->isEquipping || ammo->isThrowing) return;
  if (Weapons.size() <= 1 || switchesRunning_ > 0 || !inputs) return;

  // One switch per frame: both buttons step forward, and the wheel only when no button is held.
  if (inputs->nextWeaponInput || inputs->previousWeaponInput) {
    TryNext();
  } else if (scrollWheelInput > 0.0f) {
    TryNext();
  } else if (scrollWheelInput < 0.0f) {
    TryPrevious();
  }
}

engine::Routine WeaponHandler::SetUpEntries() {
  co_await engine::WaitForSeconds(0.1f);  // the level controller sets the owned flags first
  if (Weapons.empty()) {
    co_await engine::NextFrame{};
    co_return;
  }
  for (size_t i = 0; i < Weapons.size(); ++i) {
    WeaponClassification& entry = Weapons[i];
    if (!entry.WeaponObject) {
      engine::Log::Warning("WeaponHandler: weapon entry " + std::to_string(i) + " has no weapon object; it is skipped");
      continue;
    }
    // The index becomes the id here, and the owned flag is taken from the component; later copies
    // leave that flag alone.
    CopyFromComponent(entry, static_cast<int>(i), true);
    // Attributes bought in the kit's upgrade shop replace the weapon's own before its magazine is
    // set; only kit levels switch the helper on, so the base game's weapons stay as authored.
    WeaponUpgradesHelper* upgrades = GetComponent<WeaponUpgradesHelper>();
    if (upgrades && upgrades->enabled()) upgrades->UpgradeWeaponHandler();
    entry.SetAmmo();
    if (entry.originalWeaponPosition == engine::Vector3::zero()) entry.InitializeOriginalValues();
    entry.SetWeaponTransform();
    engine::Transform* weapon = entry.WeaponObject.Get();
    // Scale is applied directly. Position and rotation come from the equip offsets, because the
    // weapon waits put away until its draw.
    weapon->SetLocalScale(entry.WeaponScale);
    if (WeaponProceduralKorvane* motion = Motion(entry)) PlaceAtOffsetPose(entry, *motion);
    weapon->gameObject()->SetActive(false);
  }
}

engine::Routine WeaponHandler::FirstEquip() {
  // Longer than the wait of 0.1 s in SetUpEntries, so the entries are numbered and posed before
  // the first one is used.
  co_await engine::WaitForSeconds(0.2f);
  if (Weapons.empty()) co_return;
  // Entry 0 is drawn whether it is owned or not.
  WeaponClassification& first = Weapons[0];
  if (!first.WeaponObject) {
    engine::Log::Warning("WeaponHandler: the first weapon entry has no weapon object; nothing is equipped");
    co_return;
  }
  MakeCurrent(first);
  CopyFromComponent(first, first.Weapon_ID, false);
  SetRestPose(first);
  co_await engine::WaitForSeconds(0.5f);
  if (!Weapons.empty()) StartDraw(Weapons[0]);  // the list may have grown meanwhile: index again
}

void WeaponHandler::TryNext() {
  LeaveAim();
  const int count = static_cast<int>(Weapons.size());
  currentWeapon_ID = CurrentWeaponID();
  nextWeapon_ID = currentWeapon_ID + 1;
  auto wrap = [&] {
    if (nextWeapon_ID >= count) nextWeapon_ID = 0;
  };
  wrap();
  // Searches on from an unowned neighbour. With three weapons and only 0 owned, the ids tried are
  // 1, 2 and then 3 wrapped to 0, so weapon 0 is holstered and drawn again.
  if (!Weapons[static_cast<size_t>(nextWeapon_ID)].isAvailable) {
    engine::Log::Info("Not Available");
    for (int step = 0; step < kMaxOwnershipSteps; ++step) {
      ++nextWeapon_ID;
      wrap();
      if (Weapons[static_cast<size_t>(nextWeapon_ID)].isAvailable) break;
      engine::Log::Info("Not Available - Looped");
    }
  } else {
    engine::Log::Info("isAvailable");
  }
  StartCoroutine(EquipWeaponRoutine(currentWeapon_ID, nextWeapon_ID));
}

void WeaponHandler::TryPrevious() {
  LeaveAim();
  currentWeapon_ID = CurrentWeaponID();
  nextWeapon_ID = currentWeapon_ID - 1;
  // From id 0 the step back gives -1, which becomes 2 in a list of three.
  if (nextWeapon_ID < 0) nextWeapon_ID = static_cast<int>(Weapons.size()) - 1;
  StartCoroutine(EquipWeaponRoutine(currentWeapon_ID, nextWeapon_ID));
}

void WeaponHandler::EquipWeapon(int from, int to) { StartCoroutine(EquipWeaponRoutine(from, to)); }

// A type of its own (not local to the routine): the coroutine frame holds one.
struct WeaponHandler::SwitchBusy {
  // A reference that can turn empty, since the coroutine frame may be destroyed after the handler.
  engine::Ref<WeaponHandler> handler;
  // Counted rather than flagged, as EquipWeapon can start a second routine while one still runs.
  explicit SwitchBusy(WeaponHandler* h) : handler(h) { ++h->switchesRunning_; }
  ~SwitchBusy() {
    if (handler) --handler->switchesRunning_;
  }
  SwitchBusy(const SwitchBusy&) = delete;
  SwitchBusy& operator=(const SwitchBusy&) = delete;
};

engine::Routine WeaponHandler::EquipWeaponRoutine(int from, int to) {
  if (!ValidIndex(from, "switch from") || !ValidIndex(to, "switch to")) co_return;
  // Switch input stays refused until the draw ends, also while this routine waits between the
  // holster's end and the draw's start; the count is given back however the routine ends.
  SwitchBusy busy(this);

  // The ammunition manager is told first, so it is given the new weapon before the old one starts
  // its holster.
  MakeCurrent(Weapons[static_cast<size_t>(to)]);
  const WeaponProceduralKorvane* fromMotion = Motion(Weapons[static_cast<size_t>(from)]);
  const float holsterTime = fromMotion ? fromMotion->_equipSway.equipDuration : 0.0f;
  const engine::Coroutine holster = StartHolster(Weapons[static_cast<size_t>(from)]);
  co_await engine::WaitForSeconds(holsterTime);
  // The holster switches its weapon off when it ends; a draw of the same weapon must come after.
  if (holster.IsRunning()) co_await holster;
  // Weapons may have changed during the waits, so the id is checked and the entry looked up again;
  // a reference held across them could dangle.
  if (!ValidIndex(to, "switch to")) co_return;
  SetRestPose(Weapons[static_cast<size_t>(to)]);
  const engine::Coroutine draw = StartDraw(Weapons[static_cast<size_t>(to)]);
  // Awaited so that busy lives until the draw is over.
  if (draw.IsRunning()) co_await draw;
}

// Starts the holster and returns at once. No new weapon is made current, so this call leaves the
// manager's current weapon as it was.
void WeaponHandler::UnequipCurrentWeapon(int id) {
  if (!ValidIndex(id, "holster")) return;
  LeaveAim();
  StartHolster(Weapons[static_cast<size_t>(id)]);
}

// Holsters nothing: another weapon in hand has to be put away by the caller beforehand.
void WeaponHandler::EquipCurrentWeapon(int id) {
  if (!ValidIndex(id, "draw")) return;
  LeaveAim();
  WeaponClassification& entry = Weapons[static_cast<size_t>(id)];
  MakeCurrent(entry);
  SetRestPose(entry);
  StartDraw(entry);
}

// An unknown or null weapon gives 0, which is also the id of the first entry.
int WeaponHandler::GetWeaponID(engine::Transform* weapon) const {
  for (size_t i = 0; i < Weapons.size(); ++i)
    if (weapon && Weapons[i].WeaponObject.Get() == weapon) return static_cast<int>(i);
  return 0;
}

void WeaponHandler::OnWeaponAdded() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  const engine::Transform* current = ammo ? ammo->_currentWeapon.Get() : nullptr;
  for (size_t i = 0; i < Weapons.size(); ++i) {
    WeaponClassification& entry = Weapons[i];
    if (!entry.WeaponObject) continue;
    CopyFromComponent(entry, static_cast<int>(i), false);  // owned flags stay as they are
    // A new entry may have no scene pose yet. For one already captured InitializeOriginalValues
    // returns at once, even when its position really is zero.
    if (entry.originalWeaponPosition == engine::Vector3::zero()) entry.InitializeOriginalValues();
    entry.SetWeaponTransform();
    engine::Transform* weapon = entry.WeaponObject.Get();
    weapon->SetLocalScale(entry.WeaponScale);
    // The weapon in hand takes the new name, id and scale but is neither moved nor hidden.
    if (weapon == current) continue;
    WeaponProceduralKorvane* motion = Motion(entry);
    if (motion && motion->_equipSway.myLocalPos == engine::Vector3::zero()) PlaceAtOffsetPose(entry, *motion);
    weapon->gameObject()->SetActive(false);
  }
}

// Gives back the number CopyFromComponent wrote on the weapon's own component, so it matches the
// list only after that copy. A weapon type without its matching component gives 0.
int WeaponHandler::CurrentWeaponID() {
  const gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  const engine::Transform* weapon = ammo ? ammo->_currentWeapon.Get() : nullptr;
  if (!weapon) return 0;
  const auto* motion = weapon->GetComponent<WeaponProceduralKorvane>();
  if (!motion) return 0;
  if (motion->weaponType == WeaponType::Shooter) {
    if (const auto* shooter = weapon->GetComponent<WeaponShooter>()) return shooter->Weapon_ID;
  } else if (motion->weaponType == WeaponType::Melee) {
    if (const auto* melee = weapon->GetComponent<WeaponMelee>()) return melee->Weapon_ID;
  }
  return 0;
}

// The routine runs on the shooter that was found, not on this handler. When none is found there is
// no aim to leave and nothing happens.
void WeaponHandler::LeaveAim() {
  if (auto* shooter = engine::FindObjectOfType<WeaponShooter>())
    shooter->StartCoroutine(shooter->ironSightProperties.tweenIronSight(false));
}

// Needs an entry with a weapon object, which the callers check. Name and owned flag travel from
// the component to the entry, the id from the caller to both.
void WeaponHandler::CopyFromComponent(WeaponClassification& entry, int id, bool copyOwned) {
  entry.Weapon_ID = id;
  const WeaponProceduralKorvane* motion = Motion(entry);
  if (!motion) {
    engine::Log::Warning("WeaponHandler: weapon \"" + entry.WeaponObject->gameObject()->name +
                         "\" has no WeaponProceduralKorvane; its name and owned flag are not copied");
    return;
  }
  if (motion->weaponType == WeaponType::Shooter) {
    if (auto* shooter = entry.WeaponObject->GetComponent<WeaponShooter>()) {
      entry.WeaponName = shooter->WeaponName;
      if (copyOwned) entry.isAvailable = shooter->isAvailable;
      shooter->Weapon_ID = id;
    }
  } else if (motion->weaponType == WeaponType::Melee) {
    if (auto* melee = entry.WeaponObject->GetComponent<WeaponMelee>()) {
      entry.WeaponName = melee->WeaponName;
      if (copyOwned) entry.isAvailable = melee->isAvailable;
      melee->Weapon_ID = id;
    }
  }
}

void WeaponHandler::MakeCurrent(WeaponClassification& entry) {
  gc_AmmoManager* ammo = gc_AmmoManager::Instance.Get();
  if (!ammo) {
    engine::Log::Warning("WeaponHandler: no gc_AmmoManager in the scene; weapon \"" + entry.WeaponName +
                         "\" is drawn without the ammunition HUD");
    return;
  }
  ammo->Initialize(entry.WeaponObject.Get(), entry.UIIcon);
}

// Loads the pose again so that one saved since the last draw counts, then hands the position to
// the sway and the rotation to the recoil as their rest values. Runs before StartDraw.
void WeaponHandler::SetRestPose(WeaponClassification& entry) {
  entry.SetWeaponTransform();
  if (!entry.WeaponObject) return;
  if (WeaponProceduralKorvane* motion = Motion(entry)) motion->_weaponSway.defPos = entry.WeaponPosition;
  if (auto* shooter = entry.WeaponObject->GetComponent<WeaponShooter>())
    shooter->recoilProperties.defRot = entry.WeaponRotation;
  else if (auto* melee = entry.WeaponObject->GetComponent<WeaponMelee>())
    melee->recoilProperties.defRot = entry.WeaponRotation;
}

// The offsets start from the captured scene pose, not from a saved one.
void WeaponHandler::PlaceAtOffsetPose(WeaponClassification& entry, WeaponProceduralKorvane& motion) {
  engine::Transform* weapon = entry.WeaponObject.Get();
  weapon->SetLocalPosition(motion._equipSway.GetOffsetPositionForInit(entry.originalWeaponPosition));
  weapon->SetLocalRotation(motion._equipSway.GetOffsetRotationForInit(entry.originalWeaponRotation));
}

engine::Coroutine WeaponHandler::StartDraw(WeaponClassification& entry) {
  WeaponProceduralKorvane* motion = Motion(entry);
  if (!motion) return {};
  entry.WeaponObject->gameObject()->SetActive(true);  // a hidden weapon cannot own its routine
  return motion->StartCoroutine(motion->_equipSway.EquipRoutine(entry.WeaponObject));
}

engine::Coroutine WeaponHandler::StartHolster(WeaponClassification& entry) {
  WeaponProceduralKorvane* motion = Motion(entry);
  // A hidden weapon is already where a holster leaves it.
  if (!motion || !motion->gameObject()->activeInHierarchy()) return {};
  return motion->StartCoroutine(motion->_equipSway.UnequipRoutine(entry.WeaponObject));
}

// Ids also come in through the reflected methods, so they are checked before the cast to size_t,
// where -1 would become a huge index.
bool WeaponHandler::ValidIndex(int id, const char* what) const {
  if (id >= 0 && id < static_cast<int>(Weapons.size())) return true;
  engine::Log::Warning(std::string("WeaponHandler: no weapon with id ") + std::to_string(id) + " to " + what +
                       "; nothing changes");
  return false;
}

}  // namespace Korvane
