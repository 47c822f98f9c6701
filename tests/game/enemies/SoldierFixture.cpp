/*
 * Builds the arena the soldier tests share: a baked floor, a player with a bullet sensor, a level
 * controller, a bullet template and two patrol points. The player comes before the controller and
 * the template because both are given references to it. Soldier then hands the controller, points
 * and template to each soldier it places.
 */
#include "SoldierFixture.h"

#include "ArenaPieces.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/runtime/Log.h"
#include "engine/scene/AssetDatabase.h"
#include "game/enemies/BulletDetector.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/enemies/EnemyBullet.h"
#include "game/enemies/EnemyWeapon.h"

namespace soldiertest {

// The data folder is set up before Build, which starts the runtime and loads a prefab.
SoldierTest::SoldierTest() {
  arenapieces::ResetArenaData(dir_.path());
  Build();
}

void SoldierTest::Build() {
  // The new runtime is constructed before the assignment destroys an old one, so a caller that
  // replaces a running world resets rt first.
  rt = std::make_unique<engine::Runtime>();
  arenapieces::NavFloor(80);
  EXPECT_TRUE(arenapieces::BakeNavigation(0.35f, 0.3f, 0.0f));

  // The player: its capsule, a camera, the hurt overlay its health drives, and the sensor.
  Korvane::KorvaneFPSController* fps = arenapieces::StillPlayer({0, 0, 0}, engine::LayerMask::NameToLayer("Player")).fps;
  player = fps->gameObject();
  auto* sensor = engine::GameObject::Create("Bullet Sensor");
  sensor->layer = engine::LayerMask::NameToLayer("BulletSensor");
  sensor->transform()->SetParent(player->transform(), false);
  auto* box = sensor->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  // Centre 0.95 and height 1.9 make the box reach from the player's feet at 0 up to 1.9.
  box->center = {0, 0.95f, 0};
  box->size = {0.9f, 1.9f, 0.9f};
  sensor->AddComponent<BulletDetector>()->KFPSC = fps;

  level = engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
  level->Player = player->transform();
  level->M_Player = fps;

  // If the prefab is not found, the rest of the world is still built, but soldiers get no bullet
  // template from here.
  if (engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/EnemyBullet.json")) {
    // Copied under a switched-off holder, as a scene places it: a bullet that wakes up starts its
    // life and would be gone after it.
    auto* holder = engine::GameObject::Create("Templates");
    holder->SetActive(false);
    bulletTemplate = engine::ObjectOps::Instantiate(prefab, holder->transform());
    // Switched off in its own right too, since a copy placed outside the holder no longer has an
    // inactive parent.
    bulletTemplate->SetActive(false);
    auto* bullet = bulletTemplate->GetComponent<Brannoc::EnemyBullet>();
    bullet->KFPSC = fps;
    // The Player layer is not in the mask, so bullets reach the player through the sensor box.
    bullet->hitLayers = engine::LayerMask::GetMask("Default", "Obstacle", "BulletSensor");  // as the scenes set it
  }
  pointA = engine::GameObject::Create("Patrol Point A")->transform();
  pointA->SetPosition({-4, 0, 30});
  pointB = engine::GameObject::Create("Patrol Point B")->transform();
  pointB->SetPosition({4, 0, 30});
  engine::Log::Clear();  // the bare controller's set-up notes
}

// The runtime shuts down while the data root is still set. The members go after this body, so dir_
// outlives both steps.
SoldierTest::~SoldierTest() {
  rt.reset();
  engine::AppData::SetRoot({});
}

// Returns null after a recorded failure if the prefab is missing, so callers check the result. The
// references are set right after the copy is made, before the test runs another frame.
AISoldierScript* SoldierTest::Soldier(const engine::Vector3& position, float yaw, bool detection) {
  engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/enemies/Soldier.json");
  EXPECT_TRUE(prefab);
  if (!prefab) return nullptr;
  engine::GameObject* go = engine::ObjectOps::Instantiate(prefab, position, engine::Quaternion::Euler(0, yaw, 0));
  auto* soldier = go->GetComponent<AISoldierScript>();
  soldier->GCS = level;
  soldier->PatrolPoints = {pointA, pointB};
  if (auto* weapon = go->GetComponent<Brannoc::EnemyWeapon>()) weapon->BulletTemplate = bulletTemplate;
  if (engine::Transform* sphere = go->transform()->Find("Detection")) sphere->gameObject()->SetActive(detection);
  return soldier;
}

void SoldierTest::PlacePlayer(const engine::Vector3& feet) { player->transform()->SetPosition(feet); }

// Counts the bullets that have appeared since the last call by marking their names: three in
// flight give 3, then 0 until another is fired. A bullet that comes and goes between two calls is
// missed.
int SoldierTest::NewBullets() {
  int n = 0;
  for (auto* b : engine::FindObjectsOfType<Brannoc::EnemyBullet>()) {
    engine::GameObject* go = b->gameObject();
    if (go == bulletTemplate || go->name.find(" (counted)") != std::string::npos) continue;
    go->name += " (counted)";
    ++n;
  }
  return n;
}

}  // namespace soldiertest
