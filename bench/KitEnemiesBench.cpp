// One frame of 100 kit enemies in their state machines round the first-person player: 60
// soldiers (half attacking within 35 m with their vision rays and guns, half chasing from 45 m)
// and 40 zombies chasing from 10 m, all on navigation agents over a baked floor. Their guns fire
// no bullets (no template), so the frame is the machines, perception casts, agents and gravity.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "EnemyArena.h"
#include "engine/io/AppData.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/EnemyBehaviour.h"
#include "game/enemies/EnemyWeapon.h"
#include "game/enemies/ZombieBehaviour.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/IsPlayer.h"

namespace {

// Places rings of enemies round a player at the origin and times whole runtime frames of the
// result. The yard is built and run in once, before timing: bodies are made inactive, given their
// components and settings, then switched on. Its enemy count doubles as the success signal, since
// a failed bake leaves it at 0.
constexpr int kSoldiers = 60;
constexpr int kZombies = 40;

// Puts the body at the given bearing, in radians, and turns it to face the centre. At radius 10
// and angle pi/2 it stands at (10, 0, 0) with a yaw of 270 degrees, looking along -x. It is
// returned inactive, and the caller must activate it once its components are set up.
engine::GameObject* KitBody(const char* name, float radius, float angle) {
  const engine::Vector3 at(radius * std::sin(angle), 0.0f, radius * std::cos(angle));
  auto* go = engine::GameObject::Create(name);
  go->SetActive(false);
  go->layer = engine::LayerMask::NameToLayer("EnemyDamagable");
  go->transform()->SetPosition(at);
  go->transform()->SetRotation(engine::Quaternion::Euler(0.0f, angle * 57.29578f + 180.0f, 0.0f));
  go->AddComponent<engine::CharacterController>()->center = {0, 0.9f, 0};
  auto* agent = go->AddComponent<engine::NavMeshAgent>();
  agent->radius = 0.35f;
  return go;
}

struct KitYard {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "shooter-bench-kit-enemies";
  engine::Runtime rt;
  int enemies = 0;

  KitYard() {
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    if (!arena::BakeFloor(120.0f)) return;
    auto* fps = arena::StandingPlayer();
    engine::GameObject* player = fps->gameObject();
    player->AddComponent<IsPlayer>();
    // The enemies' own layer, EnemyDamagable, is not in the mask, so their bodies do not block
    // each other's sight.
    const int vision = engine::LayerMask::GetMask("Default", "Player", "Obstacle");

    for (int i = 0; i < kSoldiers; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSoldiers;
      // Bearings step by 6 degrees and odd indices take the near ring, so 30 soldiers stand at 20
      // m and 30 at 45 m, inside the floor's 60 m half-width.
      engine::GameObject* go = KitBody("KitSoldier", i % 2 ? 20.0f : 45.0f, a);
      auto* weapon = go->AddComponent<Brannoc::EnemyWeapon>();
      auto* soldier = go->AddComponent<Brannoc::EnemyBehaviour>();
      soldier->WeaponSettings.Weapon = weapon;
      soldier->VisionSettings.VisionLayers = vision;
      soldier->player = player->transform();
      go->SetActive(true);
      ++enemies;
    }
    for (int i = 0; i < kZombies; ++i) {
      // The half step puts zombies at 4.5, 13.5, 22.5 degrees and so on, never on a soldier's
      // bearing, which is a multiple of 6.
      const float a = 6.2831853f * (static_cast<float>(i) + 0.5f) / kZombies;
      engine::GameObject* go = KitBody("KitZombie", 10.0f, a);
      auto* zombie = go->AddComponent<Brannoc::ZombieBehaviour>();
      zombie->visionLayers = vision;
      go->SetActive(true);
      ++enemies;
    }
    rt.RunSeconds(0.5f);  // every machine has left its first state
  }
  ~KitYard() {
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_HundredKitEnemiesOneFrame(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  KitYard yard;
  if (yard.enemies != kSoldiers + kZombies) {
    state.SkipWithError("the yard did not bake");
    return;
  }
  // Counted before timing, so the counters describe the starting mix. A sum below 100 means some
  // enemies are in another state.
  int attacking = 0, chasing = 0;
  for (auto* s : engine::FindObjectsOfType<Brannoc::EnemyBehaviour>()) {
    attacking += std::string(s->StateName()) == "attack";
    chasing += std::string(s->StateName()) == "chase";
  }
  for (auto* z : engine::FindObjectsOfType<Brannoc::ZombieBehaviour>()) chasing += std::string(z->StateName()) == "chase";
  // The yard is not reset between iterations, so a longer run also measures later moments of the
  // same fight.
  for (auto _ : state) yard.rt.RunFrames(1);
  state.counters["attacking"] = attacking;
  state.counters["chasing"] = chasing;
}
BENCHMARK(BM_HundredKitEnemiesOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
