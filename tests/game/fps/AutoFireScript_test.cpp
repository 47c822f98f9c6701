/*
 * Places boxes ahead of the player's camera and checks whether the auto-fire script holds or
 * releases the player's shootInput. The fixture wires the script to the camera and, through a
 * switched-off level controller, to the player's transform. One test runs a table in which
 * component, tag and distance decide the result; the other checks that the script leaves
 * shootInput alone before it is toggled on and after it is toggled off.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "PlayerFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "game/enemies/AISoldierHead.h"
#include "game/enemies/AISoldierScript.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/enemies/Turret.h"
#include "game/enemies/ZombieDogAIController.h"
#include "game/fps/AutoFireScript.h"
#include "game/mission/GameController_Script.h"

namespace fpstest {
namespace {

struct AutoFire : PlayerTest {
  Korvane::AutoFireScript* aid = nullptr;

  void SetUp() override {
    PlayerTest::SetUp();
    // With mobile input the input bools stay as set, so shootInput shows what the script wrote.
    player->Inputs.usingMobileInputs = true;
    // The level controller only lends the player's transform here; kept off so its level set-up
    // does not run.
    engine::GameObject* level = engine::GameObject::Create("Level");
    level->SetActive(false);
    auto* gcs = level->AddComponent<GameController_Script>();
    gcs->Player = playerObject->transform();
    aid = engine::GameObject::Create("AutoFire")->AddComponent<Korvane::AutoFireScript>();
    aid->GCS = gcs;
    aid->Cam = camera->GetComponent<engine::Camera>();
    Settle();
  }

  // A box straight ahead of the camera at `distance`.
  engine::GameObject* Ahead(float distance, const std::string& tag) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->tag = tag;
    // The distance runs to the centre of the box, so its near face is half a metre closer: 9.5 m
    // for 10, 19.5 m for 20.
    box->transform()->SetPosition(camera->position() + camera->forward() * distance);
    box->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
    return box;
  }
};

TEST_F(AutoFire, HoldsTheTriggerOnEnemiesAndSoldierHeadsWithinFifteenMetres) {
  struct Case {
    const char* name;
    float distance;
    const char* tag;
    std::function<void(engine::GameObject*)> add;
    bool fires;
  };
  // Range depends on the component: at 20 m a soldier head is too far, while a soldier body with
  // the same tag still draws fire.
  const Case cases[] = {
      {"soldier head at 10 m", 10, "DravikZombie", [](engine::GameObject* g) { g->AddComponent<AISoldierHead>(); }, true},
      {"soldier head at 20 m", 20, "DravikZombie", [](engine::GameObject* g) { g->AddComponent<AISoldierHead>(); }, false},
      {"soldier body at 20 m", 20, "DravikZombie", [](engine::GameObject* g) { g->AddComponent<AISoldierScript>(); }, true},
      {"zombie at 40 m", 40, "DravikZombie",
       [](engine::GameObject* g) { g->AddComponent<Dravik::DravikZombieStateManager>(); }, true},
      {"part of a dog", 30, "DravikZombie",
       [](engine::GameObject* g) {
         engine::GameObject* dog = engine::GameObject::Create("Dog");
         dog->AddComponent<ZombieDogAIController>();
         g->transform()->SetParent(dog->transform(), true);
       },
       true},
      {"turret", 30, "Turret", [](engine::GameObject* g) { g->AddComponent<Korvane::Turret>(); }, true},
      {"turret without its tag", 30, "Untagged",
       [](engine::GameObject* g) {
         g->AddComponent<Korvane::Turret>();
         g->tag = "Untagged";  // a turret tags itself when it wakes; untag it afterwards
       },
       false},
      {"a wall", 5, "Untagged", [](engine::GameObject*) {}, false},
      {"beyond 100 m", 120, "DravikZombie",
       [](engine::GameObject* g) { g->AddComponent<Dravik::DravikZombieStateManager>(); }, false},
  };
  aid->Toggle_Changed(true);
  // The script stays on through the loop, so a row expecting false right after one expecting true
  // also shows the trigger being released.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* box = Ahead(c.distance, c.tag);
    c.add(box);
    rt.RunFrames(3);
    EXPECT_EQ(player->Inputs.shootInput, c.fires);
    // Destroying the root also removes the dog above its box; a leftover box would stand in front
    // of a farther one.
    engine::DestroyImmediate(box->transform()->root()->gameObject());
    rt.RunFrames(1);
  }
}

TEST_F(AutoFire, OffLeavesTheTriggerToThePlayer) {
  Ahead(10, "Turret")->AddComponent<Korvane::Turret>();
  player->Inputs.shootInput = false;
  rt.RunFrames(3);
  EXPECT_FALSE(player->Inputs.shootInput);
  aid->Toggle_Changed(true);
  rt.RunFrames(3);
  EXPECT_TRUE(player->Inputs.shootInput);
  aid->Toggle_Changed(false);
  // Cleared by hand, so the last check shows that the switched-off script no longer sets it, with
  // the turret still ahead.
  player->Inputs.shootInput = false;
  rt.RunFrames(3);
  EXPECT_FALSE(player->Inputs.shootInput);
}

}  // namespace
}  // namespace fpstest
