#include <gtest/gtest.h>

#include <cmath>

#include "MissionFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/mission/GameController_Script.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/BulletHits.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/ProjectilesPooler.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/gc_AmmoManager.h"
#include "game/menus/MainMenuControllerSc.h"

namespace missiontest {
namespace {

using engine::PlayerPrefs;

std::string TextOf(const std::string& path) {
  engine::GameObject* go = engine::ObjectOps::Find(path);
  auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : "<no " + path + ">";
}

constexpr const char* kHead = "Hips/Chest/Head";

// What a bullet meets on its way to the zombie's head from a few metres in front.
engine::Transform* HitAtHead(Dravik::DravikZombieStateManager& zombie) {
  const engine::Vector3 head = zombie.transform()->Find(kHead)->GetComponent<engine::Collider>()->bounds().center;
  const engine::Vector3 from = head + zombie.transform()->forward() * 3.0f;
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(from, head - from, hit, 5.0f, engine::LayerMask::GetMask("Default", "DravikZombie", "Obstacle")))
    return nullptr;
  return hit.transform;
}

// The whole road of a level in the shipped scenes: every zombie shot in the head (through the
// hit resolution every bullet goes through), the level-complete panel pays, the cleared counter
// rises, time stops.
TEST_F(MissionTest, ShippedLevelsRunFromStartToLevelComplete) {
  struct Case {
    std::string scene;
    int env, level;
    std::string levelText;
  };
  for (const Case& c : {Case{"Hangar", 1, 2, "Level: 3"}, Case{"Dockyard_sample", 0, 3, "Level: 4"},
                        Case{"Dockyard_sample", 0, 6, "Level: 7"}}) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    PlayerPrefs::DeleteAll();
    MainMenuControllerSc::GameEnviroment = c.env;
    MainMenuControllerSc::SelectedLevel = c.level;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene, &error)) << error;
    rt->RunSeconds(2.1f);
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    ASSERT_TRUE(gcs);
    EXPECT_EQ(TextOf("Level HUD/LevelNumber"), c.levelText) << c.scene;
    const int total = gcs->TotalEnemies;
    EXPECT_GT(total, 0) << c.scene;
    EXPECT_EQ(TextOf("Level HUD/ZombieCount"), "Enemies: 0 / " + std::to_string(total));
    const auto zombies = engine::FindObjectsOfType<Dravik::DravikZombieStateManager>();
    const int turrets = TurretCount();
    EXPECT_EQ(static_cast<int>(zombies.size()) + DogCount() + turrets, total)
        << c.scene << ": every enemy is a zombie, a dog or a turret";
    Korvane::BulletHits bullet;
    for (Dravik::DravikZombieStateManager* zombie : zombies) {
      engine::Transform* head = HitAtHead(*zombie);
      ASSERT_TRUE(head);
      EXPECT_EQ(head->gameObject()->name, "Head");
      bullet.GiveDamage(head, nullptr);
      EXPECT_EQ(zombie->currentZombieState, Dravik::ZombieStates::Die);
      EXPECT_FALSE(head->GetComponent<engine::Collider>()->enabled()) << "a dead zombie takes no more shots";
      EXPECT_FALSE(zombie->GetComponent<engine::CapsuleCollider>()->enabled());
    }
    BeheadEveryDog();
    DestroyEveryTurret();
    EXPECT_EQ(gcs->EnemiesKilled, total);
    EXPECT_EQ(GameController_Script::HeadShotCount, total - turrets) << "a turret has no head";
    rt->RunSeconds(3.2f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    engine::GameObject* panel = engine::ObjectOps::Find("Panels/LevelCompletePanel");
    ASSERT_TRUE(panel) << c.scene;
    EXPECT_EQ(TextOf("Panels/LevelCompletePanel/CoinsText"), std::to_string(total * 50));
    EXPECT_EQ(TextOf("Panels/LevelCompletePanel/TotalKills"), std::to_string(total));
    EXPECT_EQ(TextOf("Panels/LevelCompletePanel/TotalHeadShots"), std::to_string(total - turrets));
    EXPECT_EQ(PlayerPrefs::GetInt("Coins"), total * 50);
    EXPECT_EQ(PlayerPrefs::GetInt("Env" + std::to_string(c.env) + "LevelCleared"), 1);
    EXPECT_FALSE(engine::ObjectOps::Find("Level HUD")) << "the level HUD is switched off";
  }
}

TEST_F(MissionTest, PastTheLastLevelTheDockyardFallsBackToTheFirstScene) {
  MainMenuControllerSc::SelectedLevel = 41;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Dockyard_sample", &error)) << error;
  EXPECT_EQ(TextOf("Level HUD/LevelNumber"), "Level: 42");
  EXPECT_TRUE(engine::ObjectOps::Find("Panels/LoadingPanel"));
  rt->Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 0);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu") << "back in the menu";
}

// Puts the player on the floor 4 m in front of the zombie, looking at the given point of it.
void StandBefore(Korvane::KorvaneFPSController& player, engine::Transform& zombie, const engine::Vector3& aim) {
  engine::Vector3 ahead = zombie.forward();
  ahead.y = 0.0f;
  ahead = ahead.normalized();
  const engine::Vector3 feet = zombie.position() + ahead * 4.0f;
  player.transform()->SetPosition(feet + engine::Vector3(0.0f, 0.05f, 0.0f));
  Korvane::CameraController* rig = player.camController.Get();
  const engine::Vector3 eye = rig->transform()->position();
  const engine::Vector3 to = aim - eye;
  rig->xRot = rig->currentXRot = std::atan2(-to.y, std::hypot(to.x, to.z)) * 57.2957795f;
  rig->yRot = rig->currentYRot = std::atan2(to.x, to.z) * 57.2957795f;
}

engine::Vector3 HeadOf(Dravik::DravikZombieStateManager& zombie) {
  return zombie.transform()->Find(kHead)->GetComponent<engine::Collider>()->bounds().center;
}

// The shipped player in the shipped level: the first weapon is drawn, a shot on the trigger at a
// zombie's head kills it with a head shot, and the owned rifle comes out on the next-weapon input.
TEST_F(MissionTest, ThePlayerShootsAZombieInTheHeadAndSwitchesToTheRifle) {
  PlayerPrefs::SetInt("Weapon2", 1);  // the rifle is bought; the launcher is not
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);  // numbered, first weapon drawn

  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
  auto* ammo = Korvane::gc_AmmoManager::Instance.Get();
  auto* gcs = engine::FindObjectOfType<GameController_Script>();
  ASSERT_TRUE(player && handler && ammo && gcs);
  ASSERT_EQ(handler->Weapons.size(), 6u);
  EXPECT_EQ(ammo->_currentWeapon.Get(), handler->Weapons[0].WeaponObject.Get());
  EXPECT_EQ(TextOf("Player/HUD/WeaponHUD/CurrentAmmo"), "12");
  EXPECT_EQ(TextOf("Player/HUD/WeaponHUD/TotalAmmo"), "60");

  // Stand 4 m in front of a live zombie and look at its head.
  auto* target = engine::FindObjectOfType<Dravik::DravikZombieStateManager>();
  ASSERT_TRUE(target);
  ASSERT_TRUE(player->camController);
  StandBefore(*player, *target->transform(), HeadOf(*target));
  rt->RunFrames(1);
  StandBefore(*player, *target->transform(), HeadOf(*target));
  const int killed = gcs->EnemiesKilled;
  player->Inputs.usingMobileInputs = true;  // the test holds the trigger, not the mouse
  player->Inputs.shootInput = true;
  rt->RunSeconds(1.0f);
  player->Inputs.shootInput = false;
  EXPECT_EQ(target->currentZombieState, Dravik::ZombieStates::Die);
  EXPECT_FALSE(target->transform()->Find("Hips/Chest/Head/Head Mesh")->gameObject()->activeSelf()) << "head shot off";
  EXPECT_EQ(GameController_Script::HeadShotCount, 1);
  EXPECT_EQ(gcs->EnemiesKilled, killed + 1);
  EXPECT_LT(ammo->currentWeaponCurrentAmmo, 12);
  EXPECT_EQ(TextOf("Player/HUD/WeaponHUD/CurrentAmmo"), std::to_string(ammo->currentWeaponCurrentAmmo));

  player->Inputs.nextWeaponInput = true;
  rt->RunFrames(1);
  player->Inputs.nextWeaponInput = false;
  rt->RunSeconds(1.5f);  // pistol holstered, rifle drawn
  EXPECT_EQ(ammo->_currentWeapon.Get(), handler->Weapons[1].WeaponObject.Get());
  EXPECT_TRUE(handler->Weapons[1].WeaponObject->gameObject()->activeSelf());
  EXPECT_FALSE(handler->Weapons[0].WeaponObject->gameObject()->activeSelf());
  EXPECT_EQ(TextOf("Player/HUD/WeaponHUD/CurrentAmmo"), "30");
}

// The launcher's shot is a projectile from the player's pool: it flies to a zombie, the hit goes
// through the same calls as a ray's (past the other zombies' sensor spheres), and the
// projectile goes back to the pool.
TEST_F(MissionTest, TheLauncherHitsAZombieWithAPooledProjectile) {
  PlayerPrefs::SetInt("Weapon3", 1);
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  auto* handler = engine::FindObjectOfType<Korvane::WeaponHandler>();
  auto* pool = Korvane::ProjectilesPooler::Instance.Get();
  ASSERT_TRUE(player && handler && pool && player->camController);
  handler->EquipWeapon(0, 2);
  rt->RunSeconds(2.0f);
  ASSERT_EQ(Korvane::gc_AmmoManager::Instance->_currentWeapon.Get(), handler->Weapons[2].WeaponObject.Get());
  const size_t pooled = pool->PoolDictionary["Bullet"].size();

  auto* target = engine::FindObjectOfType<Dravik::DravikZombieStateManager>();
  ASSERT_TRUE(target);
  const int before = target->ZombieHealthStats.CurrentHealth;
  auto body = [&] { return target->GetComponent<engine::CapsuleCollider>()->bounds().center; };
  StandBefore(*player, *target->transform(), body());
  // Another zombie 20 m down the line of fire: the muzzle is outside its sensor sphere and the
  // line runs into it before it reaches the target.
  Dravik::DravikZombieStateManager* behind = nullptr;
  for (auto* z : engine::FindObjectsOfType<Dravik::DravikZombieStateManager>())
    if (z != target) behind = z;
  ASSERT_TRUE(behind);
  engine::Vector3 line = target->transform()->position() - player->transform()->position();
  line.y = 0.0f;
  behind->GetComponent<engine::NavMeshAgent>()->Warp(player->transform()->position() + line.normalized() * 20.0f);
  rt->RunFrames(1);
  StandBefore(*player, *target->transform(), body());
  player->Inputs.usingMobileInputs = true;
  player->Inputs.shootInput = true;
  rt->RunFrames(2);
  player->Inputs.shootInput = false;
  EXPECT_EQ(pool->PoolDictionary["Bullet"].size(), pooled - 1) << "one projectile in flight";
  rt->RunSeconds(1.0f);
  EXPECT_LE(target->ZombieHealthStats.CurrentHealth, before - 40) << "the launcher's damage, 40 to 60";
  EXPECT_GE(target->ZombieHealthStats.CurrentHealth, before - 60);
  EXPECT_EQ(pool->PoolDictionary["Bullet"].size(), pooled) << "back in the pool after the hit";
}

struct DeathCase {
  std::string scene;
  int env;
  bool touch;
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.scene << (c.touch ? " touch" : " desktop"); }
class PlayerDeathInLevel : public MissionTest, public ::testing::WithParamInterface<DeathCase> {
 protected:
  ~PlayerDeathInLevel() override { engine::InputSystem::Get().touchSupported = false; }
};

// The shipped scenes wire the player's death to the level: 1.5 s after the fatal hit the
// level-failed panel shows, 1 s later time stops. Hits on the dead player start no second chain,
// and the player's own HUD (health bar, ammunition, touch controls) fades out.
TEST_P(PlayerDeathInLevel, FailsTheLevelOnce) {
  const DeathCase& c = GetParam();
  engine::InputSystem::Get().touchSupported = c.touch;
  MainMenuControllerSc::GameEnviroment = c.env;
  MainMenuControllerSc::SelectedLevel = 0;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.scene, &error)) << error;
  rt->RunSeconds(2.0f);
  auto* gcs = engine::FindObjectOfType<GameController_Script>();
  auto* player = Korvane::KorvaneFPSController::Instance.Get();
  ASSERT_TRUE(gcs && player);
  int fails = 0, delayed = 0;
  gcs->OnLevelFailEvents.AddListener([&] { ++fails; });
  gcs->OnLevelFailDelayedEvents.AddListener([&] { ++delayed; });
  engine::GameObject* hud = engine::ObjectOps::Find("HUD");
  engine::GameObject* touchRig = engine::ObjectOps::Find("Mobile Controls Rig");
  ASSERT_TRUE(hud && hud->transform()->root() == player->transform()->root()) << "\"HUD\" is the player's";
  ASSERT_EQ(touchRig != nullptr, c.touch);
  EXPECT_FALSE(engine::ObjectOps::Find("Panels/LevelFailedPanel")) << "hidden while playing";

  player->Health.OnDamage(1000);
  rt->RunSeconds(1.0f);
  player->Health.OnDamage(10);  // the death sequence runs again on every hit
  rt->RunSeconds(0.4f);
  EXPECT_EQ(fails, 0);
  EXPECT_FALSE(engine::ObjectOps::Find("Panels/LevelFailedPanel"));
  rt->RunSeconds(0.2f);
  EXPECT_EQ(fails, 1);
  engine::GameObject* failed = engine::ObjectOps::Find("Panels/LevelFailedPanel");
  engine::GameObject* overlay = engine::ObjectOps::Find("Panels/GameOver");
  ASSERT_TRUE(failed && overlay);
  EXPECT_GT(failed->transform()->GetSiblingIndex(), overlay->transform()->GetSiblingIndex())
      << "the failed panel draws over the game-over overlay";
  EXPECT_FALSE(engine::ObjectOps::Find("Level HUD")) << "the failed events hide the level HUD";
  player->Health.OnDamage(10);
  rt->RunSeconds(0.8f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  rt->RunSeconds(0.2f);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);

  // The player's HUD faded while time still ran.
  EXPECT_LT(hud->GetComponent<engine::CanvasGroup>()->alpha(), 0.05f);
  if (touchRig) {
    EXPECT_LT(touchRig->GetComponent<engine::CanvasGroup>()->alpha(), 0.05f);
  }

  // Time back on (as a restart would) and more hits: no second chain.
  engine::Time::SetTimeScale(1.0f);
  player->Health.OnDamage(10);
  rt->RunSeconds(3.0f);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(delayed, 1);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayerDeathInLevel,
                         ::testing::Values(DeathCase{"Hangar", 1, false}, DeathCase{"Dockyard_sample", 0, true}));

// Restart reloads the level scene of the controller's mode; the scene active afterwards is the
// one the mode names, and with no flag the running scene goes on.
TEST_F(MissionTest, RestartLoadsTheSceneOfTheMode) {
  struct Case {
    std::string from;
    bool area51, streets, soldier;
    std::string active;
    bool reloaded;
  };
  for (const Case& c : {Case{"Hangar", true, false, false, "Dockyard_sample", true},
                        Case{"Dockyard_sample", false, true, false, "Hangar", true},
                        Case{"Sample", false, false, true, "Sample", true},
                        Case{"Hangar", false, false, false, "Hangar", false}}) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    MainMenuControllerSc::GameEnviroment = 0;
    MainMenuControllerSc::SelectedLevel = 1;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.from, &error)) << error;
    // The sample scene has no level controller: the soldier mode brings its own.
    auto* gcs = engine::FindObjectOfType<GameController_Script>();
    if (!gcs) gcs = engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
    rt->RunFrames(2);
    gcs->Area51 = c.area51;
    gcs->Streets = c.streets;
    gcs->SoldierGame = c.soldier;
    engine::Ref<GameController_Script> before = gcs;
    engine::Time::SetTimeScale(0.0f);
    gcs->OnClickRestart();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.from;
    rt->RunSeconds(3.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.active) << c.from;
    EXPECT_EQ(!before, c.reloaded) << c.from << ": the old scene is gone after a reload";
    EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 1) << "restart replays the same level";
  }
}

}  // namespace
}  // namespace missiontest
