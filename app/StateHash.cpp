/*
 * Writes the running game's state as lines of text and condenses them into a hash. CanonicalText
 * walks the loaded scenes, passing floats through the rounding helpers; Fnv1a64 folds the
 * resulting bytes into a number and Hex prints it. The wording, order and rounding of the lines
 * are all hashed, so changing any of them breaks comparison with hashes taken earlier.
 */
#include "app/StateHash.h"

#include <cmath>
#include <cstdio>

#include "engine/nav/NavMeshAgent.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/mission/GameController_Script.h"
#include "game/mission/LevelTarget.h"

namespace app {

namespace {
// v counted in whole 1/perUnit steps: -0.4 and 0.4 both give 0, so no "-0" appears.
long long Ticks(float v, double perUnit) {
  // llround has no defined result for NaN or infinity, so they all share one fixed value, the
  // largest long long.
  if (!std::isfinite(v)) return 0x7fffffffffffffffLL;
  return std::llround(static_cast<double>(v) * perUnit);
}

std::string Centimetres(const engine::Vector3& v) {
  char buf[96];
  // Three numbers of at most 20 characters, two spaces and the terminator need 63 bytes, so
  // nothing is cut off.
  std::snprintf(buf, sizeof buf, "%lld %lld %lld", Ticks(v.x, 100.0), Ticks(v.y, 100.0), Ticks(v.z, 100.0));
  return buf;
}

// Euler angles wrap: 359.96 and -0.04 are the same turn.
long long Decidegrees(float a) {
  // Rounding comes before wrapping: 359.96 becomes 3600 and then 0. The remainder keeps the sign
  // of its left side, so -90 gives -900, which the next line lifts to 2700.
  long long t = Ticks(a, 10.0) % 3600;
  return t < 0 ? t + 3600 : t;
}

std::string Angles(const engine::Vector3& e) {
  return std::to_string(Decidegrees(e.x)) + " " + std::to_string(Decidegrees(e.y)) + " " +
         std::to_string(Decidegrees(e.z));
}

// The objects whose place is part of the game's state: the player, the enemies and whatever moves
// by physics or navigation (projectiles, drops, ragdoll limbs).
bool Moves(const engine::GameObject& go) {
  return go.GetComponent<Korvane::KorvaneFPSController>() || go.GetComponent<Dravik::DravikZombieStateManager>() ||
         go.GetComponent<LevelTarget>() || go.GetComponent<engine::Rigidbody>() ||
         go.GetComponent<engine::CharacterController>() || go.GetComponent<engine::NavMeshAgent>();
}
}  // namespace

std::string StateHash::CanonicalText(engine::Runtime& runtime) {
  const engine::TimeState& t = runtime.time();
  std::string out;
  out += "frame " + std::to_string(t.frameCount) + "\n";
  out += "time_ms " + std::to_string(Ticks(t.time, 1000.0)) + "\n";
  out += "time_scale_pct " + std::to_string(Ticks(t.timeScale, 100.0)) + "\n";
  out += "scene " + runtime.activeScene().name + "\n";
  out += "headshots " + std::to_string(GameController_Script::HeadShotCount) + "\n";
  for (engine::Scene* scene : runtime.loadedScenes()) {
    for (engine::GameObject* go : scene->AllObjects(true)) {
      const std::string path = go->transform()->GetPath();
      // The lines from here to the activity check are written for switched-off objects too; those
      // after it need the object active in the hierarchy.
      if (auto* level = go->GetComponent<GameController_Script>()) {
        // Completed is tested first, so it wins if both flags are set.
        const char* state = level->levelCompleted() ? "complete" : level->levelFailed() ? "failed" : "playing";
        out += "level " + path + " kills " + std::to_string(level->EnemiesKilled) + "/" +
               std::to_string(level->TotalEnemies) + " " + state + "\n";
      }
      if (auto* player = go->GetComponent<Korvane::KorvaneFPSController>()) {
        out += "health " + path + " " + std::to_string(player->Health.currentHealth) + "\n";
        if (auto* view = player->camController.Get())
          out += "view " + path + " " + Angles(view->transform()->eulerAngles()) + "\n";
      }
      if (auto* ammo = go->GetComponent<Korvane::gc_AmmoManager>())
        out += "in_hand " + path + " " + std::to_string(ammo->currentWeaponCurrentAmmo) + "/" +
               std::to_string(ammo->currentWeaponTotalAmmo) + "\n";
      // The guns not in hand are switched off and keep their rounds.
      if (auto* gun = go->GetComponent<Korvane::WeaponShooter>())
        out += "ammo " + path + " " + std::to_string(gun->shooterProperties.currentAmmo) + "/" +
               std::to_string(gun->shooterProperties.totalAmmo) + "\n";
      // Enemies switched off belong to other levels; leaving them out keeps edits there from
      // moving this level's hash.
      if (!go->activeInHierarchy()) continue;
      // The state goes in as its enum number, so reordering the enumerators changes the hash even
      // when play is the same.
      if (auto* zombie = go->GetComponent<Dravik::DravikZombieStateManager>())
        out += "zombie " + path + " state " +
               std::to_string(static_cast<int>(zombie->currentZombieState)) + " health " +
               std::to_string(zombie->ZombieHealthStats.CurrentHealth) + "\n";
      if (auto* target = go->GetComponent<LevelTarget>())
        out += "target " + path + " " + (target->isDead ? "dead" : "standing") + "\n";
      // This adds to the lines above: a zombie gets its state line and then its position.
      if (Moves(*go)) out += "at " + path + " " + Centimetres(go->transform()->position()) + "\n";
    }
  }
  return out;
}

std::uint64_t StateHash::Fnv1a64(const std::string& text) {
  std::uint64_t h = 14695981039346656037ULL;
  // Reading bytes as unsigned keeps those above 127 from being sign-extended into the upper bits
  // of h. The exclusive-or has to precede the multiplication, which wraps modulo 2^64 by design.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

std::string StateHash::Hex(std::uint64_t hash) {
  // Sixteen digits and the terminator; the zero padding keeps small hashes at full width.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
  return buf;
}

std::string StateHash::Of(engine::Runtime& runtime) { return Hex(Fnv1a64(CanonicalText(runtime))); }

}  // namespace app
