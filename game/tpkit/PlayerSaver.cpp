/*
 * Carries the player's state between the live components and a slot in the preferences store, with
 * this component's own fields as the buffer for both directions. Saving gathers the live values
 * into the fields, then writes them as JSON together with the scene name and the key of the last
 * save. Restoring runs on enable: it fills the fields from the last slot if that belongs to the
 * active scene, then finds each weapon and throwable again by name and hands the rebuilt lists to
 * their handlers. The two retrieve methods therefore expect the fields to be filled already.
 */
#include "game/tpkit/PlayerSaver.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ThrowableItem.h"
#include "game/fps/ThrowablesHandler.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/WeaponThrowable.h"
#include "game/fps/gc_PlayerHealthManager.h"
#include "game/tpkit/PlayerSaveRecord.h"
#include "game/tpkit/SaveComponentsHelper.h"
#include "game/tpkit/SaveTrigger.h"

ENGINE_REGISTER_NS(Korvane, PlayerSaver) {
  using P = Korvane::PlayerSaver;
  t.Field("SlotKey", &P::SlotKey)
      .Field("PlayerCurrentHealth", &P::PlayerCurrentHealth)
      .Field("PlayerPosition", &P::PlayerPosition)
      .Field("PlayerWeapons", &P::PlayerWeapons)
      .Field("PlayerThrowables", &P::PlayerThrowables)
      .Field("InvokeOnResumeEvent", &P::InvokeOnResumeEvent)
      .Field("_saveComponentsHelper", &P::_saveComponentsHelper)
      .Method("SetPlayerData", &P::SetPlayerData)
      .Method("SavePlayerData", &P::SavePlayerData)
      .Method("GetPlayerData", &P::GetPlayerData)
      .Method("RetrieveWeaponsFromHelper", &P::RetrieveWeaponsFromHelper)
      .Method("RetrieveThrowablesFromHelper", &P::RetrieveThrowablesFromHelper);
}

namespace Korvane {

namespace {

using engine::PlayerPrefs;

ThrowablesHandler* PlayerThrowablesOf(engine::Behaviour& player) {
  return player.GetComponentInChildren<ThrowablesHandler>(true);
}

// The scene's own entry for a restored weapon: the one holding the same weapon object, else the
// one of the same name.
const WeaponClassification* SceneWeaponEntry(const std::vector<WeaponClassification>& own,
                                             const WeaponClassification& restored) {
  // The object pass runs over the whole list before names are tried, so a match by object late in
  // the list beats a match by name early in it. Null objects and empty names are skipped, or two
  // blanks would count as a match.
  for (const WeaponClassification& w : own)
    if (w.WeaponObject && w.WeaponObject == restored.WeaponObject) return &w;
  for (const WeaponClassification& w : own)
    if (!w.WeaponName.empty() && w.WeaponName == restored.WeaponName) return &w;
  return nullptr;
}

}  // namespace

// The helper has to be found first, because the restore looks weapons and throwables up through
// it. This runs on each enable, so enabling the player again restores the slot again.
void PlayerSaver::OnEnable() {
  _saveComponentsHelper = engine::FindObjectOfType<SaveComponentsHelper>();
  SetPlayerData();
}

// A restore arms the flag and the first save point touched afterwards spends it. Colliders without
// a SaveTrigger leave it armed.
void PlayerSaver::OnTriggerEnter(engine::Collider* other) {
  if (!InvokeOnResumeEvent || !other) return;
  SaveTrigger* point = other->GetComponent<SaveTrigger>();
  if (!point) return;
  InvokeOnResumeEvent = false;  // first, so a resume event that saves again cannot fire twice
  point->InvokeResumeEvents();
}

void PlayerSaver::SetPlayerData() {
  if (!PlayerPrefs::HasKey(kLastSavedKey)) return;  // a fresh start
  const std::string key = PlayerPrefs::GetString(kLastSavedKey);
  // The last key can outlive its slot, so the slot's own entry is tested as well.
  if (key.empty() || !PlayerPrefs::HasKey(key)) return;
  // The last save may belong to another level (the app was closed there): its position means
  // nothing here, so this level starts as authored and the slot stays for its own level.
  const std::string savedScene = PlayerPrefs::GetString(key + "_LoadedScene");
  const std::string activeScene = engine::SceneManager::GetActiveScene().name;
  if (savedScene != activeScene) {
    engine::Log::Info("PlayerSaver: slot '" + key + "' was saved in '" + savedScene + "', not in '" +
                      activeScene + "'; the level starts as authored");
    return;
  }
  SlotKey = key;
  engine::Log::Info("Data Retrieved from Key : " + SlotKey);

  // Seeded with the present fields, so a key missing from the text keeps what the component had.
  // The values are matched by position, so their order must follow the member order of
  // PlayerSaveRecord.
  PlayerSaveRecord record{SlotKey, PlayerCurrentHealth, PlayerPosition, PlayerWeapons, PlayerThrowables};
  std::string reason;
  if (!record.FromJsonOverwrite(PlayerPrefs::GetString(key), reason)) {
    // The slot stays as it is: a later build may read it, and the player may still load another.
    engine::Log::Warning("PlayerSaver: slot '" + key + "' could not be read: " + reason);
    return;
  }
  SlotKey = record.SlotKey;
  PlayerCurrentHealth = record.PlayerCurrentHealth;
  PlayerPosition = record.PlayerPosition;
  PlayerWeapons = std::move(record.PlayerWeapons);
  PlayerThrowables = std::move(record.PlayerThrowables);

  // The live player is changed only from here on, after the scene matched and the whole text was
  // accepted.
  transform()->SetPosition(PlayerPosition);
  RetrieveWeaponsFromHelper();
  if (PlayerThrowablesOf(*this)) RetrieveThrowablesFromHelper();
  if (auto* controller = GetComponent<KorvaneFPSController>()) {
    controller->Health.currentHealth = PlayerCurrentHealth;
    // Before the controller's start the health bar takes the value from there.
    if (controller->Health._controller && gc_PlayerHealthManager::Instance &&
        gc_PlayerHealthManager::Instance->isActiveAndEnabled())
      gc_PlayerHealthManager::Instance->LerpSliders(PlayerCurrentHealth);
  }
  // Armed last, so a restore that returned early does not let a save point run its resume events.
  InvokeOnResumeEvent = true;
}

// The key "A" leaves three entries: the record under "A", the scene name under "A_LoadedScene" and
// "A" itself under "LastSavedKey". The restore needs all three to find the slot and accept it for
// a level.
void PlayerSaver::SavePlayerData(const std::string& key) {
  if (key.empty()) {
    engine::Log::Warning("PlayerSaver: a slot needs a key; nothing is saved");
    return;
  }
  SlotKey = key;
  GetPlayerData();
  const PlayerSaveRecord record{SlotKey, PlayerCurrentHealth, PlayerPosition, PlayerWeapons, PlayerThrowables};
  PlayerPrefs::SetString(key, record.ToJson());
  PlayerPrefs::SetString(kLastSavedKey, key);
  PlayerPrefs::SetString(key + "_LoadedScene", engine::SceneManager::GetActiveScene().name);
  PlayerPrefs::Save();
  engine::Log::Info("Data Saved with key : " + key);
}

// Each component is optional; where one is missing, its field keeps the value it had and that is
// what gets saved.
void PlayerSaver::GetPlayerData() {
  PlayerPosition = transform()->position();
  if (auto* handler = GetComponent<WeaponHandler>()) {
    // A copy: the live records keep their hold poses, only the saved ones lose them.
    PlayerWeapons = handler->Weapons;
    for (WeaponClassification& w : PlayerWeapons) {
      auto* shooter = w.WeaponObject ? w.WeaponObject->GetComponent<WeaponShooter>() : nullptr;
      if (!shooter) continue;
      // The live round counts are kept by the shooter component, so the copied entry is brought up
      // to date from it. Entries without a shooter keep the handler's numbers.
      w.Ammo = shooter->shooterProperties.totalAmmo;
      w.CurrentAmmo = shooter->shooterProperties.currentAmmo;
      w.originalWeaponPosition = engine::Vector3::zero();
      w.originalWeaponRotation = engine::Vector3::zero();
    }
  }
  if (ThrowablesHandler* throwables = PlayerThrowablesOf(*this)) PlayerThrowables = throwables->AllThrowables;
  if (auto* controller = GetComponent<KorvaneFPSController>()) PlayerCurrentHealth = controller->Health.currentHealth;
}

void PlayerSaver::RetrieveWeaponsFromHelper() {
  auto* handler = GetComponent<WeaponHandler>();
  if (!handler) return;
  SaveComponentsHelper* helper = _saveComponentsHelper.Get();
  std::vector<WeaponClassification> restored;
  for (WeaponClassification w : PlayerWeapons) {
    w.WeaponObject = nullptr;  // a saved id names nothing in this run
    if (helper && w.WeaponType == WeaponType::Shooter) {
      w.WeaponObject = helper->ReturnShooterWeapon(w.WeaponName);
      // The reverse of the copy in GetPlayerData: saved rounds go back into the component that
      // counts them.
      if (auto* shooter = w.WeaponObject ? w.WeaponObject->GetComponent<WeaponShooter>() : nullptr) {
        shooter->shooterProperties.totalAmmo = w.Ammo;
        shooter->shooterProperties.currentAmmo = w.CurrentAmmo;
      }
    } else if (helper && w.WeaponType == WeaponType::Melee) {
      w.WeaponObject = helper->ReturnMeleeWeapon(w.WeaponName);
    }
    // Only shooter and melee entries are looked up, and only with a helper, so an entry of another
    // type, an unknown name or a missing helper ends here.
    if (!w.WeaponObject) {
      engine::Log::Warning("PlayerSaver: weapon '" + w.WeaponName + "' of slot '" + SlotKey +
                           "' has no weapon object in this scene; it is dropped");
      continue;
    }
    w.UIIcon = nullptr;
    if (const WeaponClassification* own = SceneWeaponEntry(handler->Weapons, w)) {
      w.UIIcon = own->UIIcon;
      // The saved hold pose was zeroed; the scene's record of the same object has the real one.
      if (own->WeaponObject == w.WeaponObject) {
        w.originalWeaponPosition = own->originalWeaponPosition;
        w.originalWeaponRotation = own->originalWeaponRotation;
        w.originalWeaponScale = own->originalWeaponScale;
        w.hasSetPositions = own->hasSetPositions;
      }
    }
    restored.push_back(std::move(w));
  }
  // With three saved weapons and one found, the handler is left with that one; with none found its
  // list is not touched and the field is set to match it.
  if (restored.empty()) {
    engine::Log::Warning("PlayerSaver: no weapon of slot '" + SlotKey + "' is in this scene; the scene's weapons stay");
    PlayerWeapons = handler->Weapons;
    return;
  }
  // Copied before the move: the other way round would hand the handler an emptied list.
  handler->Weapons = restored;
  PlayerWeapons = std::move(restored);
}

void PlayerSaver::RetrieveThrowablesFromHelper() {
  ThrowablesHandler* handler = PlayerThrowablesOf(*this);
  if (!handler) return;
  SaveComponentsHelper* helper = _saveComponentsHelper.Get();
  std::vector<Throwables> restored;
  for (Throwables t : PlayerThrowables) {
    t.Throwable = helper ? helper->ReturnThrowableWeapon(t.ItemName) : nullptr;
    t._ThrowableItem = nullptr;
    t._ItemIcon = nullptr;
    // Only the hand model is required. An entry whose name is not in the handler's list is still
    // kept, with a null world item and icon.
    if (!t.Throwable) {
      engine::Log::Warning("PlayerSaver: throwable '" + t.ItemName + "' of slot '" + SlotKey +
                           "' has no hand model in this scene; it is dropped");
      continue;
    }
    // The world item and the icon come from the scene's own entry of that name.
    for (const Throwables& own : handler->AllThrowables)
      if (own.ItemName == t.ItemName) {
        t._ThrowableItem = own._ThrowableItem;
        t._ItemIcon = own._ItemIcon;
        break;
      }
    restored.push_back(std::move(t));
  }
  if (restored.empty()) {
    engine::Log::Warning("PlayerSaver: no throwable of slot '" + SlotKey +
                         "' is in this scene; the scene's throwables stay");
    PlayerThrowables = handler->AllThrowables;
    return;
  }
  handler->AllThrowables = restored;
  PlayerThrowables = std::move(restored);
}

}  // namespace Korvane
