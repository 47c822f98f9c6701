/*
 * Sets the global data root around the runtime's life and passes level building on to the shared
 * pieces.
 */
#include "ArenaTest.h"

#include "ArenaPieces.h"
#include "engine/io/AppData.h"

namespace arenapieces {

ArenaTest::ArenaTest() {
  ResetArenaData(dir_.path());
  rt = std::make_unique<engine::Runtime>();
}

ArenaTest::~ArenaTest() {
  // The runtime goes while its data root is still set; dir_ outlives this body.
  rt.reset();
  engine::AppData::SetRoot({});
}

engine::GameObject* ArenaTest::Floor(float size) { return NavFloor(size); }

void ArenaTest::Bake() { ASSERT_TRUE(BakeNavigation(0.4f, 0.2f, 0.1f)); }

GameController_Script* ArenaTest::Level() {
  return engine::GameObject::Create("GameController")->AddComponent<GameController_Script>();
}

}  // namespace arenapieces
