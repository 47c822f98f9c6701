// One frame of the player with a rifle firing on every physics step (one step per frame) at a
// zombie with an impact effect: the shot, the ammunition bookkeeping, the hit delivery and the
// effect's spawn and removal. Reports the time of one frame.
#include <benchmark/benchmark.h>

#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/fps/gc_StateManager.h"
#include "game/items/PowerupsManager.h"

namespace {

// Times whole engine frames in a small scene built by hand: floor, player, camera, managers, rifle
// and zombie. Setup runs once, outside the timed loop, and ends with the ammunition manager
// receiving the rifle and the trigger being held down. Each iteration then ticks the same runtime,
// so the scene carries over from one to the next.
void BM_PlayerFiringFrame(benchmark::State& state) {
  engine::Runtime rt;
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {200, 1, 200};

  engine::GameObject* playerObject = engine::GameObject::Create("Player");
  playerObject->tag = "Player";
  playerObject->AddComponent<engine::CharacterController>()->center = {0, 1, 0};
  auto* player = playerObject->AddComponent<Korvane::KorvaneFPSController>();
  // Leaves the input record to the benchmark, so the shootInput written once below stays held.
  player->Inputs.usingMobileInputs = true;
  engine::GameObject* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetParent(playerObject->transform(), false);
  cam->transform()->SetLocalPosition({0, 1.6f, 0});
  cam->AddComponent<engine::Camera>();
  engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();
  engine::GameObject::Create("Powerups")->AddComponent<Korvane::PowerupsManager>()->_InfiniteAmmo.isActive = true;
  auto* ammo = engine::GameObject::Create("Ammo")->AddComponent<Korvane::gc_AmmoManager>();

  engine::GameObject* spark = engine::GameObject::Create("Spark");
  spark->SetActive(false);
  engine::GameObject* rifle = engine::GameObject::Create("Rifle");
  rifle->transform()->SetParent(cam->transform(), false);
  auto* gun = rifle->AddComponent<Korvane::WeaponShooter>();
  rifle->AddComponent<Korvane::WeaponProceduralKorvane>();
  gun->shooterProperties.fireRate = 1000.0f;  // every step
  gun->shooterProperties.currentAmmo = gun->shooterProperties.ammoCapacity = 30;
  gun->shooterProperties.totalAmmo = 100;
  // The string is the tag the zombie gets below, so the two have to change together.
  gun->bulletHitProperties.hits = {{"DravikZombie", spark, {}}};

  engine::GameObject* zombie = engine::GameObject::Create("Zombie");
  zombie->tag = "DravikZombie";
  // Level with the camera's 1.6 m and straight ahead: the box spans y 0.6 to 2.6, its near face at
  // z = 14.5.
  zombie->transform()->SetPosition({0, 1.6f, 15});
  zombie->AddComponent<engine::BoxCollider>()->size = {1, 2, 1};
  auto* health = zombie->AddComponent<Dravik::DravikZombieStateManager>();
  rt.RunFrames(30);
  ammo->Initialize(rifle->transform(), nullptr);
  player->Inputs.shootInput = true;

  for (auto _ : state) {
    // A frame exactly as long as the fixed step keeps it at one physics step per iteration.
    rt.Tick(engine::Time::fixedDeltaTime());
    // Undoes the damage each time, so it cannot add up over the run and change what a frame does.
    health->ZombieHealthStats.CurrentHealth = 100;
  }
  state.counters["ammo"] = gun->shooterProperties.currentAmmo;
}
BENCHMARK(BM_PlayerFiringFrame);

}  // namespace

BENCHMARK_MAIN();
