// Fifty shipped soldiers in a ring round the player, all in attack and firing bursts at it, with
// 500 bullets in flight (the soldiers' own plus a sky full of strays on long lives): one frame of
// soldier AI, movers, animators, weapons and bullet line casts. The player is kept alive.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "EnemyArena.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/BulletDetector.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/GameController_Script.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyWeapon.h"

namespace {

constexpr int kSoldiers = 50;
constexpr int kBullets = 500;

struct Yard {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "shooter-bench-soldiers";
  engine::Runtime rt;
  engine::GameObject* bullet = nullptr;
  int soldiers = 0;

  Yard() {
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    if (!arena::BakeFloor(80.0f)) return;
    auto* fps = arena::StandingPlayer();
    engine::GameObject* player = fps->gameObject();
    auto* sensor = engine::GameObject::Create("Bullet Sensor");
    sensor->layer = engine::LayerMask::NameToLayer("BulletSensor");
    sensor->transform()->SetParent(player->transform(), false);
    auto* box = sensor->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->center = {0, 0.95f, 0};
    box->size = {0.9f, 1.9f, 0.9f};
    sensor->AddComponent<BulletDetector>()->KFPSC = fps;
    auto* level = engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
    level->Player = player->transform();
    level->M_Player = fps;

    engine::GameObject* bulletPrefab = engine::AssetDatabase::Prefab("prefabs/enemies/EnemyBullet.json");
    engine::GameObject* soldierPrefab = engine::AssetDatabase::Prefab("prefabs/enemies/Soldier.json");
    if (!bulletPrefab || !soldierPrefab) return;
    // Copied under a switched-off holder, as a scene places it: a bullet that wakes up starts its
    // life and would be gone after it.
    auto* holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    bullet = engine::ObjectOps::Instantiate(bulletPrefab, holder->transform());
    bullet->SetActive(false);
    auto* shot = bullet->GetComponent<Brannoc::EnemyBullet>();
    shot->KFPSC = fps;
    shot->hitLayers = engine::LayerMask::GetMask("Default", "Obstacle", "BulletSensor");

    for (int i = 0; i < kSoldiers; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kSoldiers;
      const engine::Vector3 at(12.0f * std::sin(a), 0.0f, 12.0f * std::cos(a));
      engine::GameObject* go = engine::ObjectOps::Instantiate(
          soldierPrefab, at, engine::Quaternion::Euler(0.0f, a * 57.29578f + 180.0f, 0.0f));
      auto* soldier = go->GetComponent<AISoldierScript>();
      soldier->GCS = level;
      go->GetComponent<Brannoc::EnemyWeapon>()->BulletTemplate = bullet;
      soldier->DetectPlayer();
      ++soldiers;
    }
    // Strays climbing away from everything, alive for the whole run.
    for (int i = 0; i < kBullets; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kBullets;
      engine::GameObject* b = engine::ObjectOps::Instantiate(
          bullet, engine::Vector3(30.0f * std::sin(a), 2.0f, 30.0f * std::cos(a)),
          engine::Quaternion::Euler(-60.0f, a * 57.29578f, 0.0f));
      b->GetComponent<Brannoc::EnemyBullet>()->lifeTime = 100000.0f;
      b->SetActive(true);
    }
    rt.RunSeconds(2.0f);  // every soldier has closed in and is firing
  }
  ~Yard() {
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_FiftySoldiersFiringWithFiveHundredBullets(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  Yard yard;
  if (yard.soldiers != kSoldiers) {
    state.SkipWithError("the yard or the soldier did not load");
    return;
  }
  int attacking = 0;
  for (auto* s : engine::FindObjectsOfType<AISoldierScript>())
    if (s->AISoldierState == AISoldierScript::SoldierState::attack) ++attacking;
  for (auto _ : state) yard.rt.RunFrames(1);
  state.counters["attacking"] = attacking;
  state.counters["bullets"] = static_cast<double>(engine::FindObjectsOfType<Brannoc::EnemyBullet>().size());
}
BENCHMARK(BM_FiftySoldiersFiringWithFiveHundredBullets)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
