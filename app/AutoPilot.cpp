#include "app/AutoPilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/ObjectOps.h"
#include "engine/object/Transform.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/fps/CameraController.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/items/ItemIdentifier_Powerups.h"
#include "game/items/Powerups_Pickup.h"
#include "game/items/PowerupsManager.h"
#include "game/items/Weapon_Pickup.h"
#include "game/mission/GameController_Script.h"

namespace app {

namespace {
using engine::KeyCode;
using engine::Mathf;
using engine::Vector3;

constexpr float kHeadShotRange = 12.0f;  // metres: closer than this the head is worth the aim
constexpr float kSoldierHeadShotRange = 30.0f;
constexpr float kKeepAway = 4.0f;        // metres between the player and a zombie (its reach is 2)
constexpr float kRoomToMake = 1.5f;      // metres more, once backing off
constexpr float kTurnRate = 480.0f;      // degrees a second, a quick hand
constexpr float kReloadBelow = 0.5f;     // between fights, top up a magazine less than half full
constexpr float kKeyWait = 0.6f;         // seconds between reload or weapon presses
constexpr float kRepathEvery = 0.5f;     // seconds
constexpr float kCornerReached = 0.6f;   // metres
constexpr float kProbeAhead = 0.8f;      // metres of free way wanted in the walking direction
constexpr float kStuckWindow = 1.0f;     // seconds; less than kStuckDistance walked in it is stuck
constexpr float kStuckDistance = 0.25f;
constexpr float kUnstickFor = 0.8f;  // seconds of side-stepping out of a corner
constexpr float kRunFrom = 3.0f;     // metres from the goal beyond which the pilot runs
constexpr float kKeyFit = 0.5f;      // a key direction within 60 degrees of the wish will do
constexpr float kEndScreensWait = 5.0f;  // unscaled seconds for the level's end screens
constexpr float kKnifeOut = 4.0f;       // metres: an enemy this near an empty gun brings out the knife
constexpr float kKnifeFight = 7.0f;     // metres: with the knife in hand, fight what is this near
constexpr float kKnifeStandOff = 1.3f;  // metres to close in to before cutting
constexpr float kHurtBelow = 0.6f;       // health left under which soldiers' fire sends it to cover
constexpr float kCoverSearch = 9.0f;     // metres round the player to look for a crate
constexpr float kCoverGap = 0.7f;        // metres between the crate and where the player crouches
constexpr float kCoverEvery = 1.0f;      // seconds between choices of cover
constexpr float kInCover = 0.5f;         // metres from the spot that count as there
constexpr float kLowHealth = 0.5f;      // of the maximum: time for a health kit
constexpr int kLowRounds = 24;          // rounds left in every owned gun together: time for more

// The middle of a widget on the screen, in pixels from the bottom left.
engine::Vector2 ScreenCentre(const engine::Transform* t) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(t);
  if (!rect) return {-1.0f, -1.0f};
  Vector3 k[4];
  rect->GetWorldCorners(k);
  return {(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
}

// The guns the player can fire: the owned entries of its weapon handler and the one in hand.
std::vector<const Korvane::WeaponShooter*> UsableGuns(const Korvane::KorvaneFPSController& player) {
  std::vector<const Korvane::WeaponShooter*> guns;
  const auto* handler = player.GetComponent<Korvane::WeaponHandler>();
  const Korvane::gc_AmmoManager* ammo = Korvane::gc_AmmoManager::Instance.Get();
  if (!handler) return guns;
  for (const auto& w : handler->Weapons) {
    if (!w.WeaponObject || !(w.isAvailable || (ammo && w.WeaponObject == ammo->_currentWeapon))) continue;
    if (const auto* gun = w.WeaponObject->GetComponent<Korvane::WeaponShooter>()) guns.push_back(gun);
  }
  return guns;
}

Vector3 Flat(const Vector3& v) { return {v.x, 0.0f, v.z}; }

Vector3 FlatDirection(const Vector3& v) {
  const Vector3 f = Flat(v);
  return f.sqrMagnitude() > 1e-8f ? f.normalized() : Vector3::zero();
}

float YawOf(const Vector3& d) { return std::atan2(d.x, d.z) * Mathf::Rad2Deg; }

Vector3 TurnedAboutUp(const Vector3& d, float degrees) { return engine::Quaternion::Euler(0.0f, degrees, 0.0f) * d; }

// Degrees of view one pixel of mouse movement gives along the named axis (negative when inverted).
float DegreesPerPixel(const std::string& axis, float lookSensitivity) {
  for (const auto& a : engine::InputSystem::Get().axes().axes)
    if (a.name == axis && a.type == engine::InputAxis::Type::Mouse)
      return a.sensitivity * lookSensitivity * (a.invert ? -1.0f : 1.0f);
  return 0.0f;
}
}  // namespace

float AutoPilot::playTime() const {
  const float end = outcome_ == Outcome::Playing ? engine::Runtime::Get().time().time : outcomeAt_;
  return levelSeen_ ? end - levelStart_ : 0.0f;
}

void AutoPilot::OnEndOfFrame() {
  engine::Runtime& runtime = engine::Runtime::Get();
  const engine::TimeState& time = runtime.time();
  if (outcome_ != Outcome::Playing) {
    // The level ends itself: its panels, the coin award, then time stops.
    if (time.timeScale == 0.0f || time.unscaledTime - outcomeUnscaled_ >= kEndScreensWait) runtime.RequestQuit();
    return;
  }
  if (!senses_.Refresh()) {
    input_.ReleaseAll();
    return;
  }
  if (!levelSeen_) {
    levelSeen_ = true;
    levelStart_ = time.time;
  }
  CheckOutcome(time.time);
  if (outcome_ != Outcome::Playing) {
    input_.ReleaseAll();
    outcomeUnscaled_ = time.unscaledTime;
    return;
  }
  Decide(time.time);
  input_.EndFrame();
}

void AutoPilot::CheckOutcome(float now) {
  GameController_Script* level = senses_.level();
  kills_ = level->EnemiesKilled;
  total_ = level->TotalEnemies;
  if (total_ > 0 && kills_ >= total_) {
    outcome_ = Outcome::Won;
    outcomeAt_ = now;
    engine::Log::Info("autoplay: every enemy is down (" + std::to_string(kills_) + "/" + std::to_string(total_) + ")");
    return;
  }
  // Health is 0 until the player starts, so only a player once alive can die.
  const int health = senses_.player()->Health.currentHealth;
  if (health > 0) {
    sawPlayerAlive_ = true;
  } else if (sawPlayerAlive_) {
    outcome_ = Outcome::Failed;
    outcomeAt_ = now;
    engine::Log::Info("autoplay: the player is dead");
  }
}

void AutoPilot::Decide(float now) {
  const float dt = engine::Runtime::Get().time().deltaTime;
  Korvane::KorvaneFPSController* player = senses_.player();
  if (!player->isActiveAndEnabled() || dt <= 0.0f) {
    Fire(false);
    Stand();
    return;
  }

  if (CloseCombat(now, dt)) return;
  if (TendToSupplies(now, dt)) return;
  if (FetchKeys(now, dt)) return;
  const Sight sight = NearestVisible();
  // Once backing off, the pilot makes some room before it stands again.
  const PilotEnemy* tooClose = NearestWalker(backingOff_ ? kKeepAway + kRoomToMake : kKeepAway);
  backingOff_ = tooClose != nullptr;
  if (sight.enemy) {
    Engage(sight, tooClose, now, dt);
  } else if (tooClose) {
    // Heard, not seen (behind cover): face it and make room.
    Fire(false);
    AimAt(tooClose->body, dt);
    BackAwayFrom(tooClose->position, now);
  } else {
    Fire(false);
    Search(now, dt);
  }
  LookAfterWeapon(sight.enemy != nullptr, now);
}

void AutoPilot::Engage(const Sight& sight, const PilotEnemy* tooClose, float now, float dt) {
  if (target_ != sight.enemy->root) {
    target_ = sight.enemy->root;
    engine::Log::Info("autoplay: shooting at " + target_->name + " (" +
                      std::to_string(static_cast<int>(sight.distance + 0.5f)) + " m)");
  }
  AimAt(sight.aim, dt);
  Fire(senses_.InCrosshair() != nullptr);
  Vector3 spot;
  if (tooClose) {
    BackAwayFrom(tooClose->position, now);
  } else if (FindCover(now, spot)) {
    // Shoots over the crate from behind it: soldiers aim low and their bullets meet the crate.
    if (Flat(spot - senses_.feet()).magnitude() > kInCover) WalkToward(spot, true, now, dt, false);
    else Stand();
  } else if (sight.distance > senses_.shotRange() * 0.9f) {
    WalkToward(sight.enemy->position, false, now, dt, false);
  } else {
    Stand();
  }
}

void AutoPilot::Search(float now, float dt) {
  const PilotEnemy* goal = nullptr;
  float best = 0.0f;
  for (const auto& e : senses_.enemies()) {
    const float d = Vector3::Distance(senses_.feet(), e.position);
    if (!goal || d < best) {
      goal = &e;
      best = d;
    }
  }
  if (!goal) {
    Stand();
    return;
  }
  if (target_ != goal->root) {
    target_ = goal->root;
    engine::Log::Info("autoplay: heading for " + target_->name + " (" + std::to_string(static_cast<int>(best + 0.5f)) +
                      " m away)");
  }
  WalkToward(goal->position, best > kRunFrom, now, dt, true);
}

AutoPilot::Sight AutoPilot::NearestVisible() const {
  Sight best;
  const Vector3 eye = senses_.eye();
  for (const auto& e : senses_.enemies()) {
    const float d = Vector3::Distance(eye, e.body);
    if (best.enemy && d >= best.distance) continue;
    // A soldier's head is worth the aim from farther: one hit there downs it.
    const bool headFirst = e.hasHead && d <= (e.shoots ? kSoldierHeadShotRange : kHeadShotRange);
    for (const Vector3& p : {headFirst ? e.head : e.body, headFirst ? e.body : e.head}) {
      if (senses_.CanSee(p, *e.root)) {
        best = {&e, p, d};
        break;
      }
    }
  }
  return best;
}

const PilotEnemy* AutoPilot::NearestWalker(float within) const {
  const PilotEnemy* best = nullptr;
  float bestDistance = within;
  for (const auto& e : senses_.enemies()) {
    if (!e.walks) continue;
    const float d = Flat(e.position - senses_.feet()).magnitude();
    if (d < bestDistance) {
      best = &e;
      bestDistance = d;
    }
  }
  return best;
}

void AutoPilot::AimAt(const Vector3& point, float dt) {
  const Vector3 d = point - senses_.eye();
  const float across = Flat(d).magnitude();
  Turn(YawOf(d), -std::atan2(d.y, across) * Mathf::Rad2Deg, dt);
}

void AutoPilot::Turn(float yaw, float pitch, float dt) {
  Korvane::CameraController* rig = senses_.view();
  if (!rig) return;
  const float perX = DegreesPerPixel("Mouse X", rig->lookSensitivity);
  const float perY = DegreesPerPixel("Mouse Y", rig->lookSensitivity);
  if (perX == 0.0f || perY == 0.0f) return;
  const float lo = Mathf::Min(rig->MinMaxAngle.x, rig->MinMaxAngle.y);
  const float hi = Mathf::Max(rig->MinMaxAngle.x, rig->MinMaxAngle.y);
  const float step = kTurnRate * dt;
  // The rig's own aim (before its smoothing) is where the view is going; steer that.
  const float dYaw = Mathf::Clamp(Mathf::DeltaAngle(rig->yRot, yaw), -step, step);
  const float dPitch = Mathf::Clamp(Mathf::Clamp(pitch, lo, hi) - rig->xRot, -step, step);
  // Mouse right turns right; mouse up looks up (the rig subtracts it from the pitch).
  input_.Look({dYaw / perX, -dPitch / perY});
}

void AutoPilot::Fire(bool wanted) {
  Korvane::WeaponShooter* gun = senses_.firearm();
  Korvane::gc_AmmoManager* ammo = senses_.ammo();
  const bool ready = gun && ammo && gun->shooterProperties.currentAmmo > 0 && !ammo->isReloading && !ammo->isEquipping;
  input_.Hold(KeyCode::Mouse0, wanted && ready);
}

void AutoPilot::LookAfterWeapon(bool inFight, float now) {
  Korvane::gc_AmmoManager* ammo = senses_.ammo();
  Korvane::WeaponShooter* gun = senses_.firearm();
  if (now < nextKeyAt_ || !ammo || !gun || ammo->isReloading || ammo->isEquipping || ammo->isThrowing) return;
  const Korvane::Shoot& s = gun->shooterProperties;
  if (s.currentAmmo == 0 && s.totalAmmo == 0) {
    if (OtherFirearmLoaded()) {
      engine::Log::Info("autoplay: " + gun->WeaponName + " is dry, next weapon");
      input_.Tap(KeyCode::E);
      nextKeyAt_ = now + kKeyWait;
    }
    return;
  }
  const bool low = s.currentAmmo == 0 || (!inFight && s.currentAmmo < s.ammoCapacity * kReloadBelow);
  if (low && s.totalAmmo > 0 && s.currentAmmo < s.ammoCapacity) {
    engine::Log::Info("autoplay: reload (" + std::to_string(s.currentAmmo) + " left)");
    input_.Tap(KeyCode::R);
    nextKeyAt_ = now + kKeyWait;
  }
}

bool AutoPilot::OtherFirearmLoaded() const {
  auto* handler = senses_.player()->GetComponent<Korvane::WeaponHandler>();
  Korvane::gc_AmmoManager* ammo = senses_.ammo();
  if (!handler || !ammo) return false;
  for (const auto& w : handler->Weapons) {
    if (!w.isAvailable || !w.WeaponObject || w.WeaponObject == ammo->_currentWeapon) continue;
    auto* shooter = w.WeaponObject->GetComponent<Korvane::WeaponShooter>();
    if (shooter && shooter->shooterProperties.currentAmmo + shooter->shooterProperties.totalAmmo > 0) return true;
  }
  return false;
}

void AutoPilot::WalkToward(const Vector3& goal, bool run, float now, float dt, bool faceWay) {
  const Vector3 feet = senses_.feet();
  if (engine::NavMesh::isBaked() &&
      (path_.empty() || now - pathAt_ >= kRepathEvery || Vector3::Distance(goal, pathGoal_) > 1.0f)) {
    path_ = senses_.PathTo(goal);
    pathCorner_ = 1;
    pathGoal_ = goal;
    pathAt_ = now;
  }
  Vector3 waypoint = goal;
  while (pathCorner_ < path_.size() && Flat(path_[pathCorner_] - feet).magnitude() < kCornerReached) ++pathCorner_;
  if (pathCorner_ < path_.size()) waypoint = path_[pathCorner_];

  Vector3 direction = FlatDirection(waypoint - feet);
  if (direction == Vector3::zero()) {
    Stand();
    return;
  }
  // Boxed in, the path itself still leads along the mesh.
  if (const Vector3 around = AroundObstacles(direction); around != Vector3::zero()) direction = around;

  // Out of a corner: a step to the side, the other side the next time.
  if (now < unstickUntil_) {
    direction = unstickDir_;
  } else if (now - lastSpotAt_ >= kStuckWindow) {
    if (Flat(feet - lastSpot_).magnitude() < kStuckDistance) {
      unstickSide_ = -unstickSide_;
      Vector3 side = TurnedAboutUp(direction, 90.0f * static_cast<float>(unstickSide_));
      if (!senses_.Clear(side, kProbeAhead)) side = -side;
      if (senses_.Clear(side, kProbeAhead)) {
        unstickDir_ = side;
        unstickUntil_ = now + kUnstickFor;
        direction = unstickDir_;
      }
    }
    lastSpot_ = feet;
    lastSpotAt_ = now;
  }

  if (faceWay) Turn(YawOf(direction), 0.0f, dt);
  Steer(direction, run);
}

bool AutoPilot::FindCover(float now, Vector3& spot) {
  if (senses_.HealthLeft() >= kHurtBelow) {
    haveCover_ = false;
    return false;
  }
  if (coverAt_ >= 0.0f && now - coverAt_ < kCoverEvery) {
    spot = cover_;
    return haveCover_;
  }
  coverAt_ = now;
  haveCover_ = false;
  const PilotEnemy* shooter = nullptr;
  for (const auto& e : senses_.enemies())
    if (e.shoots && (!shooter || Vector3::Distance(e.position, senses_.feet()) <
                                     Vector3::Distance(shooter->position, senses_.feet())))
      shooter = &e;
  if (!shooter) return false;
  float best = 0.0f;
  for (const engine::Bounds& crate : senses_.CoverNear(kCoverSearch)) {
    const Vector3 away = FlatDirection(crate.center - shooter->position);
    if (away == Vector3::zero()) continue;
    const float reach = Mathf::Max(crate.extents.x, crate.extents.z) + kCoverGap;
    Vector3 candidate = crate.center + away * reach;
    candidate.y = senses_.feet().y;
    const float d = Flat(candidate - senses_.feet()).magnitude();
    if (!haveCover_ || d < best) {
      haveCover_ = true;
      best = d;
      cover_ = candidate;
    }
  }
  if (haveCover_) spot = cover_;
  return haveCover_;
}

void AutoPilot::BackAwayFrom(const Vector3& threat, float now) {
  Vector3 away = FlatDirection(senses_.feet() - threat);
  if (away == Vector3::zero()) away = -FlatDirection(senses_.viewForward());
  Steer(AroundObstacles(away), true);
  lastSpot_ = senses_.feet();
  lastSpotAt_ = now;
}

Vector3 AutoPilot::AroundObstacles(const Vector3& direction) {
  if (senses_.Clear(direction, kProbeAhead)) return direction;
  for (float angle : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
    for (int side : {detourSide_, -detourSide_}) {
      const Vector3 d = TurnedAboutUp(direction, angle * static_cast<float>(side));
      if (senses_.Clear(d, kProbeAhead)) {
        detourSide_ = side;
        return d;
      }
    }
  }
  return Vector3::zero();  // boxed in: better to stand than to walk off an edge
}

void AutoPilot::Steer(const Vector3& direction, bool run) {
  const Vector3 forward = FlatDirection(senses_.viewForward());
  const Vector3 right(forward.z, 0.0f, -forward.x);
  // The keys give eight directions; take the one nearest the wish whose way is clear (a diagonal
  // can point off an edge the wish runs along).
  int keyF = 0, keyR = 0;
  if (direction != Vector3::zero()) {
    struct Option {
      int f, r;
      float fit;
    };
    std::vector<Option> options;
    for (int f = -1; f <= 1; ++f)
      for (int r = -1; r <= 1; ++r) {
        if (f == 0 && r == 0) continue;
        const float fit = Vector3::Dot((forward * static_cast<float>(f) + right * static_cast<float>(r)).normalized(), direction);
        if (fit >= kKeyFit) options.push_back({f, r, fit});
      }
    std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.fit > b.fit; });
    for (const Option& o : options) {
      if (!senses_.Clear((forward * static_cast<float>(o.f) + right * static_cast<float>(o.r)).normalized(), kProbeAhead))
        continue;
      keyF = o.f;
      keyR = o.r;
      break;
    }
  }
  input_.Hold(KeyCode::W, keyF > 0);
  input_.Hold(KeyCode::S, keyF < 0);
  input_.Hold(KeyCode::D, keyR > 0);
  input_.Hold(KeyCode::A, keyR < 0);
  input_.Hold(KeyCode::LeftShift, run && (keyF != 0 || keyR != 0));
}

void AutoPilot::Stand() {
  Steer(Vector3::zero(), false);
  lastSpot_ = senses_.feet();
  lastSpotAt_ = engine::Runtime::Get().time().time;
}

bool AutoPilot::CloseCombat(float now, float dt) {
  Korvane::gc_AmmoManager* ammo = senses_.ammo();
  engine::Transform* inHand = ammo ? ammo->_currentWeapon.Get() : nullptr;
  if (!inHand || ammo->isEquipping) return false;
  const Korvane::WeaponMelee* knife = inHand->GetComponent<Korvane::WeaponMelee>();
  const bool switchReady = now >= nextKeyAt_ && !input_.Tapping(KeyCode::E);

  if (!knife) {
    const Korvane::WeaponShooter* gun = senses_.firearm();
    const bool empty = gun && gun->shooterProperties.currentAmmo == 0 && gun->shooterProperties.totalAmmo == 0;
    if (!empty || OtherFirearmLoaded()) return false;
    if (NearestWalker(kKnifeOut)) {
      if (switchReady && !ammo->isReloading) {
        engine::Log::Info("autoplay: " + gun->WeaponName + " is empty and an enemy is near, the knife");
        input_.Tap(KeyCode::E);  // the next owned weapon; the knife comes after the guns
        nextKeyAt_ = now + kKeyWait;
      }
      return false;
    }
    // Nothing left to shoot with: go and meet the nearest one that walks.
    if (const PilotEnemy* walker = NearestWalker(Mathf::Infinity)) {
      input_.Hold(KeyCode::Mouse0, false);
      AimAt(walker->body, dt);
      WalkToward(walker->position, true, now, dt, false);
      return true;
    }
    return false;
  }

  // With a loaded gun to go back to, the knife only fights what is already close.
  const bool gunLoaded = OtherFirearmLoaded();
  const PilotEnemy* foe = NearestWalker(gunLoaded ? kKnifeFight : Mathf::Infinity);
  if (!foe) {
    input_.Hold(KeyCode::Mouse0, false);
    if (gunLoaded && switchReady) {
      engine::Log::Info("autoplay: nothing near, back to a gun");
      input_.Tap(KeyCode::E);
      nextKeyAt_ = now + kKeyWait;
    }
    return false;
  }
  if (target_ != foe->root) {
    target_ = foe->root;
    engine::Log::Info("autoplay: knife for " + target_->name);
  }
  // Level with the eye: the knife's cone is measured along the ground.
  AimAt(foe->position + Vector3::up() * (senses_.eye().y - senses_.feet().y), dt);
  const float distance = Flat(foe->position - senses_.feet()).magnitude();
  if (distance > kKnifeStandOff)
    WalkToward(foe->position, distance > kRunFrom, now, dt, false);
  else
    Stand();
  const float reach = knife->_MeleeAttackRange.AttackDistance;
  const Vector3 toFoe = FlatDirection(foe->position - senses_.feet());
  const bool facing = Vector3::Dot(FlatDirection(senses_.viewForward()), toFoe) > 0.9f;
  input_.Hold(KeyCode::Mouse0, facing && distance < reach);
  return true;
}

bool AutoPilot::FetchKeys(float now, float dt) {
  constexpr float kKeySight = 20.0f;
  constexpr float kKeyReach = 1.2f;
  std::vector<Vector3> keys;
  if (!NearestVisible().enemy && !NearestWalker(kKeepAway)) keys = senses_.KeysInSight(kKeySight);  // fights first
  const bool atKey = !keys.empty() && Flat(keys.front() - senses_.feet()).magnitude() <= kKeyReach;
  input_.Hold(KeyCode::F, atKey);
  if (keys.empty()) return false;
  Fire(false);
  if (atKey) Stand();
  else WalkToward(keys.front(), false, now, dt, true);
  return true;
}

bool AutoPilot::TendToSupplies(float now, float dt) {
  if (kitStep_ > 0) return UseHealthKit();
  Korvane::KorvaneFPSController* player = senses_.player();
  const Korvane::PowerupsManager* powerups = Korvane::PowerupsManager::Instance.Get();
  const bool hurt = player->Health.currentHealth < static_cast<int>(player->Health.Health * kLowHealth);
  const std::vector<const Korvane::WeaponShooter*> guns = UsableGuns(*player);
  int rounds = 0;
  for (const auto* gun : guns) rounds += gun->shooterProperties.currentAmmo + gun->shooterProperties.totalAmmo;
  const bool short_ = !guns.empty() && rounds < kLowRounds;
  if (!hurt && !short_) return false;
  if (NearestVisible().enemy || NearestWalker(kKeepAway)) return false;  // the fight comes first
  if (hurt && powerups && powerups->_HealthKit.powerupCount > 0 && !kitsFail_) {
    engine::Log::Info("autoplay: using a health kit");
    kitsBefore_ = powerups->_HealthKit.powerupCount;
    kitStep_ = 1;
    return UseHealthKit();
  }
  // The nearest pickup that helps, of those still lying in the level.
  engine::GameObject* goal = nullptr;
  float best = 0.0f;
  auto consider = [&](engine::GameObject* go) {
    const float d = Vector3::Distance(senses_.feet(), Flat(go->transform()->position()));
    if (!goal || d < best) {
      goal = go;
      best = d;
    }
  };
  if (hurt)
    for (auto* kit : engine::FindObjectsOfType<Korvane::Powerups_Pickup>())
      if (kit->_PowerupType == Korvane::PowerupType::Healthkit) consider(kit->gameObject());
  if (short_)
    for (auto* pickup : engine::FindObjectsOfType<Korvane::Weapon_Pickup>()) {
      const auto* gun = pickup->WeaponObject ? pickup->WeaponObject->GetComponent<Korvane::WeaponShooter>() : nullptr;
      if (gun && std::find(guns.begin(), guns.end(), gun) != guns.end()) consider(pickup->gameObject());
    }
  if (!goal) return false;
  if (supplyGoal_ != goal) {
    supplyGoal_ = goal;
    engine::Log::Info("autoplay: fetching " + goal->name + " (" + std::to_string(static_cast<int>(best + 0.5f)) + " m)");
  }
  Fire(false);
  WalkToward(Flat(goal->transform()->position()), best > kRunFrom, now, dt, true);
  return true;
}

bool AutoPilot::UseHealthKit() {
  // One step a frame, so that the screen opens and each click lands on its own frames.
  Fire(false);
  Stand();
  auto slotOfKits = []() -> engine::Transform* {
    for (auto* slot : engine::FindObjectsOfType<Korvane::ItemIdentifier_Powerups>())
      if (slot->_PowerupType == Korvane::PowerupType::Healthkit) return slot->transform();
    return nullptr;
  };
  switch (kitStep_++) {
    case 1: input_.Hold(KeyCode::Tab, true); break;
    case 2:
      if (engine::GameObject* tab = engine::ObjectOps::Find("Inventory"))
        if (engine::Transform* button = tab->transform()->Find("PowerupsButton")) input_.PointAt(ScreenCentre(button));
      break;
    case 3: input_.Hold(KeyCode::Mouse0, true); break;
    case 4: input_.Hold(KeyCode::Mouse0, false); break;
    case 5:
      if (engine::Transform* slot = slotOfKits()) input_.PointAt(ScreenCentre(slot));
      break;
    case 6: input_.Hold(KeyCode::Mouse0, true); break;
    case 7: input_.Hold(KeyCode::Mouse0, false); break;
    default:
      input_.Hold(KeyCode::Tab, false);
      kitStep_ = 0;
      if (const Korvane::PowerupsManager* powerups = Korvane::PowerupsManager::Instance.Get())
        if (powerups->_HealthKit.powerupCount >= kitsBefore_) {
          kitsFail_ = true;
          engine::Log::Warning("autoplay: the health kit's slot took no click; no more kits this level");
        }
      break;
  }
  return true;
}

}  // namespace app
