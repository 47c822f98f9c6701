#include "game/menus/LevelScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/runtime/Log.h"
#include "game/mission/CutSceneScript.h"
#include "game/mission/GameController_Script.h"

namespace menutest {
namespace {

using engine::Log;

// A level script over `count` cutscenes of `seconds` each, reporting to a bare level controller;
// the journal records the sequence as the controller and the script's own list see it.
struct Sequence {
  GameController_Script* gcs = nullptr;
  LevelScript* script = nullptr;
  engine::GameObject* object = nullptr;
  std::vector<engine::GameObject*> cuts;
  std::vector<std::string> journal;

  Sequence(int count, float seconds) {
    auto* gc = engine::GameObject::Create("GameController");
    gcs = gc->AddComponent<GameController_Script>();
    gcs->OnCutSceneStartEvents.AddListener([this] { journal.push_back("start"); });
    gcs->OnCutSceneEndEvents.AddListener([this] { journal.push_back("finish"); });
    object = engine::GameObject::Create("LevelScript");
    object->SetActive(false);
    script = object->AddComponent<LevelScript>();
    script->GCS = gcs;
    script->OnLevelStartEvents.AddListener([this] { journal.push_back("level start"); });
    script->CutSceneEndEvents.AddListener([this] { journal.push_back("end events"); });
    auto* parent = engine::GameObject::Create("CutScenes");
    parent->transform()->SetParent(object->transform(), false);
    script->CutScenesParent = parent->transform();
    for (int i = 0; i < count; ++i) {
      auto* go = engine::GameObject::Create("Cut " + std::to_string(i));
      go->SetActive(false);
      go->transform()->SetParent(parent->transform(), false);
      go->AddComponent<CutSceneScript>()->CutSceneDuration = seconds;
      cuts.push_back(go);
    }
  }
};

TEST_F(MenuTest, CutscenesPlayInOrderAndTheSequenceEndsOnce) {
  struct Case {
    int count;
    std::vector<std::string> journal;
  } cases[] = {
      {0, {"level start", "finish", "end events"}},
      {1, {"level start", "start", "finish", "end events"}},
      {3, {"level start", "start", "start", "start", "finish", "end events"}},
  };
  for (const Case& c : cases) {
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    Log::Clear();
    Sequence s(c.count, 1.0f);
    s.object->SetActive(true);
    rt->RunSeconds(1.0f * static_cast<float>(c.count) + 0.5f);
    EXPECT_EQ(s.journal, c.journal) << c.count;
    EXPECT_EQ(Log::Count("CutSceneEnd"), std::max(c.count, 1)) << c.count;
    EXPECT_EQ(s.script->currentCutScene, c.count);
    for (engine::GameObject* cut : s.cuts) EXPECT_FALSE(cut->activeSelf());

    // Late ends (a cutscene played again by a designer's list, a stray call) and a late
    // PlayCutScene neither play past the last cutscene nor report the end again.
    s.script->CutSceneEnd();
    s.script->PlayCutScene();
    if (c.count > 0) {
      s.cuts.back()->SetActive(true);
      rt->RunSeconds(1.5f);
    }
    EXPECT_EQ(s.journal, c.journal) << c.count;
  }
}

TEST_F(MenuTest, SetPlayerPositionMovesTheControllersPlayer) {
  Sequence s(0, 1.0f);
  auto* player = engine::GameObject::Create("Player");
  s.gcs->Player = player->transform();
  auto* mark = engine::GameObject::Create("Mark");
  mark->transform()->SetPosition({3, 1, -2});
  s.object->SetActive(true);
  s.script->SetPlayerPosition(mark->transform());
  EXPECT_EQ(player->transform()->position(), engine::Vector3(3, 1, -2));
  s.script->SetPlayerPosition(nullptr);  // nothing to go to: nothing moves
  EXPECT_EQ(player->transform()->position(), engine::Vector3(3, 1, -2));
}

}  // namespace
}  // namespace menutest
