#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/IoTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/AISoldierScript.h"
#include "game/mission/GameController_Script.h"

namespace soldiertest {

// A yard for the shipped soldier: a baked floor, a level controller, a player root the soldier
// aims at (with the bullet sensor its bullets look for), a bullet template and two patrol points.
class SoldierTest : public ::testing::Test {
 public:
  using State = AISoldierScript::SoldierState;

  SoldierTest();
  ~SoldierTest() override;

  // The shipped soldier at `position`, wired to this yard (controller, patrol points, bullet); it
  // starts on the next frame. Without `detection` its detection sphere is off, so only a test's
  // DetectPlayer or a hit starts the chase.
  AISoldierScript* Soldier(const engine::Vector3& position, float yaw = 0.0f, bool detection = false);
  // Moves the player's root (what the soldier measures its shooting distance to).
  void PlacePlayer(const engine::Vector3& feet);
  // Soldier bullets fired since the last call (each bullet is counted once, while it flies).
  int NewBullets();

  void Seconds(float s) { rt->RunSeconds(s); }
  // A new yard in a new world (for one case of a table).
  void Fresh() {
    rt.reset();
    Build();
  }

  std::unique_ptr<engine::Runtime> rt;
  GameController_Script* level = nullptr;
  engine::GameObject* player = nullptr;
  engine::GameObject* bulletTemplate = nullptr;
  engine::Transform* pointA = nullptr;
  engine::Transform* pointB = nullptr;

 private:
  void Build();
  testutil::TempFolder dir_;
};

}  // namespace soldiertest
