// What a player meets in the first minute of a shipped level: the loading screen, the black cover,
// the objective text, the level's edge and the marker of a hit.
#include <gtest/gtest.h>

#include <cmath>

#include "MissionFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/CameraController.h"
#include "game/fps/HitMarker.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/mission/BlackScreen.h"
#include "game/mission/GameOver.h"

namespace missiontest {
namespace {

struct Env {
  int env;
  std::string scene, title;
};
const Env kEnvs[] = {{0, "Dockyard_sample", "DOCKYARD"}, {1, "Hangar", "HANGAR"}};

// Loads the level as the menu does, through the loading screen, and runs until the bar is gone.
void LoadThroughTheLoadingScreen(engine::Runtime &rt, const Env &e) {
  MainMenuControllerSc::GameEnviroment = e.env;
  MainMenuControllerSc::SelectedLevel = 0;
  engine::LoadingScreen::Load(e.scene);
  EXPECT_TRUE(engine::LoadingScreen::IsShowing());
  EXPECT_EQ(engine::LoadingScreen::Title(), e.title) << "the environment's name, as the menu calls it";
  for (int frames = 0; engine::LoadingScreen::IsShowing() && frames < 600; ++frames) rt.Tick();
  ASSERT_FALSE(engine::LoadingScreen::IsShowing());
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, e.scene);
}

// The bar's end to the level in view: the cover is there as the level appears, fades out at once
// and is gone (switched off) by its 2 s.
TEST_F(MissionTest, TheLoadingScreenNamesTheEnvironmentAndTheCoverFadesAsTheLevelStarts) {
  for (const Env &e : kEnvs) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    LoadThroughTheLoadingScreen(*rt, e);
    engine::GameObject *cover = engine::ObjectOps::Find("Panels/BlackScreen");
    ASSERT_TRUE(cover && cover->GetComponent<Korvane::BlackScreen>()) << e.scene;
    auto *image = cover->GetComponent<engine::Graphic>();
    ASSERT_TRUE(image);
    EXPECT_GT(image->color.a, 0.9f) << "the level does not flash up before the cover";
    const float start = engine::Time::time();
    float clear = -1.0f;
    while (cover->activeSelf() && engine::Time::time() - start < 3.0f) {
      rt->Tick();
      if (clear < 0.0f && image->color.a <= 0.0f) clear = engine::Time::time() - start;
    }
    EXPECT_GE(clear, 0.0f) << e.scene;
    EXPECT_LE(clear, Korvane::BlackScreen::kFadeSeconds + 0.05f) << e.scene << ": the level shows within the fade";
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_LE(engine::Time::time() - start, 2.05f) << "switched off 2 s after it showed";
  }
}

// The cutscenes' texts show while each plays; after the last one the objective line is gone.
TEST_F(MissionTest, TheObjectiveTextClearsWhenTheCutscenesEnd) {
  for (const Env &e : kEnvs) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    MainMenuControllerSc::GameEnviroment = e.env;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(e.scene, &error)) << error;
    engine::GameObject *line = engine::ObjectOps::Find("Level HUD/CutSceneText");
    ASSERT_TRUE(line);
    auto *text = line->GetComponent<engine::Text>();
    rt->RunSeconds(0.5f);
    EXPECT_TRUE(line->activeInHierarchy());
    EXPECT_EQ(text->text, "Find the way in");
    rt->RunSeconds(2.0f);
    EXPECT_TRUE(line->activeInHierarchy());
    EXPECT_EQ(text->text, "Clear the area");
    rt->RunSeconds(1.2f);
    EXPECT_FALSE(line->activeInHierarchy()) << e.scene << ": no objective left on screen after the cutscenes";
  }
}

// The shipped player in the shipped level: walking into the edge ends at the wall; put past it, the
// fall ends at the kill plane in the normal death sequence and the failed level.
TEST_F(MissionTest, WalkingIntoTheEdgeStopsAtTheWallAndFallingOffEndsInTheDeathSequence) {
  for (const Env &e : kEnvs) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    engine::Log::Clear();
    MainMenuControllerSc::GameEnviroment = e.env;
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(e.scene, &error)) << error;
    rt->RunSeconds(0.5f);
    auto *player = Korvane::KorvaneFPSController::Instance.Get();
    ASSERT_TRUE(player && player->camController);
    Korvane::CameraController *rig = player->camController.Get();

    // Run at the east edge, facing it (+x).
    player->transform()->SetPosition({56.0f, 0.05f, -30.0f});
    rig->yRot = rig->currentYRot = 90.0f;
    rig->xRot = rig->currentXRot = 0.0f;
    engine::InputSystem &input = engine::InputSystem::Get();
    input.SetAxis("Vertical", 1.0f);
    input.KeyDown(engine::KeyCode::LeftShift);
    rt->RunSeconds(3.0f);
    input.KeyUp(engine::KeyCode::LeftShift);
    input.SetAxis("Vertical", 0.0f);
    rt->RunFrames(2);
    const engine::Vector3 stopped = player->transform()->position();
    EXPECT_GT(stopped.x, 58.0f) << "the player did walk to the edge";
    EXPECT_LT(stopped.x, 60.0f) << e.scene << ": the wall stands at the floor's edge";
    EXPECT_GT(stopped.y, -0.1f) << "still on the floor";
    EXPECT_GT(player->Health.currentHealth, 0);

    // Whatever way out is found: out there, the fall ends in death.
    player->transform()->SetPosition({75.0f, 1.0f, -30.0f});
    float fell = 0.0f;
    while (player->Health.currentHealth > 0 && fell < 5.0f) {
      rt->Tick();
      fell += engine::Time::deltaTime();
    }
    EXPECT_LE(player->Health.currentHealth, 0) << e.scene << ": no death after " << fell << " s of falling";
    EXPECT_TRUE(engine::Log::Contains("Kill plane: the player fell out of the level"));
    EXPECT_LT(fell, 3.0f);
    ASSERT_TRUE(Korvane::GameOver::Instance);
    EXPECT_TRUE(Korvane::GameOver::Instance->isGameOver) << "the game-over overlay opened";
    EXPECT_TRUE(player->Health.deathKorvane.insideDeathRoutine) << "the death camera runs";
    rt->RunSeconds(3.0f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the level failed";
    EXPECT_TRUE(engine::ObjectOps::Find("Panels/LevelFailedPanel"));
  }
}

// The marker on the crosshair answers a shot: nothing for a miss, a flash and a tick for a hit on a
// zombie, gone again a moment later.
TEST_F(MissionTest, TheHitMarkerShowsOnAHitAndNotOnAMiss) {
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 1;
  std::string error;
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Hangar", &error)) << error;
  rt->RunSeconds(2.0f);
  auto *player = Korvane::KorvaneFPSController::Instance.Get();
  Korvane::HitMarker *marker = Korvane::HitMarker::Instance.Get();
  ASSERT_TRUE(player && player->camController && marker);
  EXPECT_EQ(marker->gameObject()->transform()->parent()->gameObject()->name, "Crosshair");
  auto *group = marker->GetComponent<engine::CanvasGroup>();
  auto *tick = marker->GetComponent<engine::AudioSource>();
  ASSERT_TRUE(group && tick && marker->hitSound);
  EXPECT_EQ(group->alpha(), 0.0f);

  auto *target = engine::FindObjectOfType<Dravik::DravikZombieStateManager>();
  ASSERT_TRUE(target);
  Korvane::CameraController *rig = player->camController.Get();
  auto standBefore = [&](float pitch) {
    engine::Vector3 ahead = target->transform()->forward();
    ahead.y = 0.0f;
    const engine::Vector3 feet = target->transform()->position() + ahead.normalized() * 4.0f;
    player->transform()->SetPosition(feet + engine::Vector3(0.0f, 0.05f, 0.0f));
    const engine::Vector3 body = target->GetComponent<engine::Collider>()->bounds().center;
    const engine::Vector3 to = body - rig->transform()->position();
    rig->xRot = rig->currentXRot = pitch;
    rig->yRot = rig->currentYRot = std::atan2(to.x, to.z) * 57.2957795f;
  };
  player->Inputs.usingMobileInputs = true;  // the test holds the trigger, not the mouse

  // Into the sky over the zombie: a miss.
  standBefore(-60.0f);
  rt->RunFrames(1);
  standBefore(-60.0f);
  const int health = target->ZombieHealthStats.CurrentHealth;
  player->Inputs.shootInput = true;
  rt->RunSeconds(0.4f);
  player->Inputs.shootInput = false;
  EXPECT_EQ(target->ZombieHealthStats.CurrentHealth, health) << "the shots went wide";
  EXPECT_FALSE(marker->IsShowing());
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_EQ(tick->oneShotCount(), 0);

  // At its body: one shot, a hit.
  rt->RunSeconds(0.3f);
  standBefore(0.0f);
  rt->RunFrames(1);
  const engine::Vector3 body = target->GetComponent<engine::Collider>()->bounds().center;
  const engine::Vector3 to = body - rig->transform()->position();
  rig->xRot = rig->currentXRot = std::atan2(-to.y, std::hypot(to.x, to.z)) * 57.2957795f;
  player->Inputs.shootInput = true;
  bool shown = false;
  for (int frame = 0; frame < 30 && !shown; ++frame) {
    rt->Tick();
    shown = marker->IsShowing();
  }
  player->Inputs.shootInput = false;
  ASSERT_TRUE(shown);
  EXPECT_LT(target->ZombieHealthStats.CurrentHealth, health);
  EXPECT_GT(group->alpha(), 0.5f);
  EXPECT_GE(tick->oneShotCount(), 1) << "the tick plays";
  rt->RunSeconds(marker->showTime + 0.2f);
  EXPECT_FALSE(marker->IsShowing());
  EXPECT_EQ(group->alpha(), 0.0f) << "the flash is over";
}

}  // namespace
}  // namespace missiontest
