#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/IoTestSupport.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/mission/GameController_Script.h"

namespace arenapieces {

// A runtime per test over a fresh data folder, with the menu's choices at their starts: the
// ground the zombie and shooter AI fixtures build their small levels on.
class ArenaTest : public ::testing::Test {
 public:
  ArenaTest();
  ~ArenaTest() override;

  // A floor (top at y = 0) of `size` metres square, navigation geometry.
  engine::GameObject* Floor(float size = 40.0f);
  // Bakes the navigation mesh over every navigation geometry box made so far.
  void Bake();
  GameController_Script* Level();

  void Seconds(float s) { rt->RunSeconds(s); }
  // A new, empty world (for one case of a table).
  void Fresh() {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
  }

  std::unique_ptr<engine::Runtime> rt;

 private:
  testutil::TempFolder dir_;  // the app data folder of this test
};

}  // namespace arenapieces
