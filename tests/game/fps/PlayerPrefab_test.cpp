/*
 * Instantiates the player prefab above a plain floor, runs the engine for four seconds and checks
 * that its parts have found each other. The test assigns none of the references it checks, so they
 * have to come from the prefab or from what the components do while the engine runs.
 */
#include <gtest/gtest.h>

#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_PlayerHealthManager.h"
#include "game/fps/gc_StateManager.h"

namespace {

// The shipped player prefab wires itself up: mover, camera rig, health bar, vignette and sensor.
TEST(PlayerPrefab, BuildsAWorkingPlayer) {
  engine::Runtime rt;
  // The loop at the end fails on any error line, so lines left by an earlier test must go first.
  engine::Log::Clear();
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->transform()->SetPosition({0, -0.5f, 0});
  floor->AddComponent<engine::BoxCollider>()->size = {50, 1, 50};
  engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/Player.json");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* go = engine::ObjectOps::Instantiate(prefab, {0, 0.5f, 0}, engine::Quaternion::identity());
  ASSERT_NE(go, nullptr);
  rt.RunSeconds(4.0f);
  auto* player = go->GetComponent<Korvane::KorvaneFPSController>();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(Korvane::KorvaneFPSController::Instance.Get(), player);
  EXPECT_TRUE(player->charController);
  EXPECT_TRUE(player->charController->isGrounded());
  EXPECT_TRUE(player->camController);
  EXPECT_TRUE(player->_camera);
  EXPECT_TRUE(player->Health.DamageVignette);
  EXPECT_EQ(player->Health.currentHealth, 100);
  // ASSERT stops the test here when the bar is missing, since the next line follows the pointer.
  ASSERT_TRUE(Korvane::gc_PlayerHealthManager::Instance);
  EXPECT_NEAR(Korvane::gc_PlayerHealthManager::Instance->HealthSlider->fillAmount(), 1.0f, 1e-3f);
  ASSERT_TRUE(Korvane::gc_StateManager::Instance);
  EXPECT_NE(go->transform()->Find("Awareness Sensor"), nullptr);
  EXPECT_EQ(Korvane::gc_StateManager::Instance->radiusWhileRunning, 3.0f);
  for (const engine::LogLine& line : engine::Log::Lines())
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace
