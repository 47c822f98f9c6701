/*
 * Checks the order in which a level script plays its cutscenes and reports to the level
 * controller. CutSceneLevel builds a level, a switched-off script object and one child per
 * duration, and its listeners append to a shared journal. A test adds its own listeners, calls
 * Start() to switch the script on, then advances time and compares the whole journal.
 */
#include <gtest/gtest.h>

#include "LevelBuilder.h"
#include "MissionFixture.h"
#include "game/menus/LevelScript.h"
#include "game/mission/CutSceneScript.h"

namespace missiontest {
namespace {

using engine::Log;

// A level script with cutscenes below it and the controller it reports to; every event list
// writes into one journal so the order can be checked.
struct CutSceneLevel {
  LevelBuilder level{1, 1};
  engine::GameObject* scriptObject = nullptr;
  LevelScript* script = nullptr;
  std::vector<CutSceneScript*> cuts;
  // The listeners capture `this`, so a CutSceneLevel must not be copied or moved once built.
  std::vector<std::string> journal;

  explicit CutSceneLevel(const std::vector<float>& durations) {
    level.uic->CutSceneText = LevelBuilder::MakeText("CutSceneText");
    level.Start();
    level.gcs->OnCutSceneStartEvents.AddListener([this] { journal.push_back("level cutscene start"); });
    level.gcs->OnCutSceneEndEvents.AddListener([this] { journal.push_back("level sequence end"); });
    scriptObject = engine::GameObject::Create("LevelScript");
    // Kept off so that the children, and whatever listeners a test adds after construction, are in
    // place before the script begins.
    scriptObject->SetActive(false);
    script = scriptObject->AddComponent<LevelScript>();
    script->GCS = level.gcs;
    auto* parent = engine::GameObject::Create("CutScenes");
    parent->transform()->SetParent(scriptObject->transform(), false);
    script->CutScenesParent = parent->transform();
    for (size_t i = 0; i < durations.size(); ++i) {
      // Names follow the index: 0 gives "A", 1 gives "B".
      const std::string name(1, static_cast<char>('A' + i));
      auto* go = engine::GameObject::Create(name);
      go->SetActive(false);
      go->transform()->SetParent(parent->transform(), false);
      auto* cut = go->AddComponent<CutSceneScript>();
      cut->CutSceneDuration = durations[i];
      cut->Description = "About " + name;
      cut->OnCutSceneStartEvents.AddListener([this, name] { journal.push_back(name + " start"); });
      cut->OnCutSceneEndEvents.AddListener([this, name] { journal.push_back(name + " end"); });
      cuts.push_back(cut);
    }
  }
  void Start() { scriptObject->SetActive(true); }
};

TEST_F(MissionTest, TwoCutscenesHandOverBeforeTheFirstEndsAndTheSequenceEndsBeforeTheLast) {
  CutSceneLevel s({2.0f, 1.0f});
  s.script->CutSceneEndEvents.AddListener([&] { s.journal.push_back("script end events"); });
  s.Start();
  EXPECT_EQ(s.journal, (std::vector<std::string>{"level cutscene start", "A start"}));
  EXPECT_EQ(s.level.uic->CutSceneText->text, "About A");
  // Still inside A's 2 s, so the journal keeps its two starting entries.
  rt->RunSeconds(1.9f);
  EXPECT_EQ(s.journal.size(), 2u);
  rt->RunSeconds(0.2f);
  // At about 2.1 s B has started before A reports its end, and the controller's start event has
  // fired again for B.
  EXPECT_EQ(s.journal,
            (std::vector<std::string>{"level cutscene start", "A start", "level cutscene start", "B start", "A end"}));
  EXPECT_EQ(s.level.uic->CutSceneText->text, "About B");
  EXPECT_FALSE(s.cuts[0]->gameObject()->activeSelf());
  rt->RunSeconds(1.0f);
  // B's 1 s ran out at about 3 s. The controller's end event comes first, then the script's own,
  // and the last cutscene's end event closes the list.
  EXPECT_EQ(s.journal, (std::vector<std::string>{"level cutscene start", "A start", "level cutscene start", "B start",
                                                 "A end", "level sequence end", "script end events", "B end"}));
  EXPECT_EQ(Log::Count("CutSceneEnd"), 2);
}

TEST_F(MissionTest, ExtraEventsLaterThanTheCutsceneNeverFire) {
  CutSceneLevel s({3.0f});
  int early = 0, late = 0;
  CutSceneHelperScript first, second;
  // One wait lies inside the 3 s cutscene and the other beyond it, so only the first can fire.
  first.waitTime = 1.0f;
  first.DoThis.AddListener([&] { ++early; });
  second.waitTime = 5.0f;
  second.DoThis.AddListener([&] { ++late; });
  s.cuts[0]->ExtraEvents = {first, second};
  s.Start();
  rt->RunSeconds(0.9f);
  EXPECT_EQ(early, 0);
  rt->RunSeconds(0.2f);
  EXPECT_EQ(early, 1);
  // Runs to about 7.1 s, well past the 5 s wait, to show that the late event was dropped and not
  // merely pending.
  rt->RunSeconds(6.0f);
  EXPECT_EQ(early, 1);
  EXPECT_EQ(late, 0);
  EXPECT_EQ(Log::Count("Scream here"), 1);
}

TEST_F(MissionTest, ALevelWithoutCutscenesEndsTheSequenceAtOnce) {
  CutSceneLevel s({});
  int starts = 0;
  s.script->OnLevelStartEvents.AddListener([&] { s.journal.push_back("level start"); ++starts; });
  s.Start();
  // No time is advanced, so both entries must come from the switch-on itself, and no "level
  // cutscene start" may appear.
  EXPECT_EQ(s.journal, (std::vector<std::string>{"level start", "level sequence end"}));
}

}  // namespace
}  // namespace missiontest
