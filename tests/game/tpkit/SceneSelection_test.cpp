#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/tpkit/MainMenuSceneSelection.h"
#include "game/tpkit/SceneObject.h"

namespace kittest {
namespace {

using Korvane::MainMenuSceneSelection;

// The numbers of the thumbnails shown, in order.
std::vector<int> Shown(const MainMenuSceneSelection& s) {
  std::vector<int> out;
  for (const auto& thumb : s.AllSceneObjects)
    if (thumb->activeSelf()) out.push_back(std::stoi(thumb->GetComponent<Korvane::SceneObject>()->SceneCountText->text));
  return out;
}

class SceneSelectionTest : public KitTest {
 protected:
  // The shipped selection scene, offering `count` scenes before it starts.
  MainMenuSceneSelection& Open(int count) {
    std::string error;
    EXPECT_TRUE(engine::SceneManager::LoadSceneNow("KitSceneSelect", &error)) << error;
    auto* s = engine::FindObjectOfType<MainMenuSceneSelection>();
    if (count >= 0) {
      s->MainMenuSceneObject.clear();
      for (int i = 0; i < count; ++i)
        s->MainMenuSceneObject.push_back({"SCENE " + std::to_string(i + 1), "KitWaves", nullptr, {}});
    }
    rt->Tick();
    Run(1.1f);
    return *s;
  }
};

// Three to a page: forward past the last page and back before the first keep the page shown.
TEST_F(SceneSelectionTest, PagesOfThreeStopAtBothEnds) {
  MainMenuSceneSelection& s = Open(7);
  ASSERT_EQ(s.AllSceneObjects.size(), 7u);
  EXPECT_EQ(s.FirstSceneObject.Get(), s.AllSceneObjects[0].Get());
  struct Step {
    const char* button;
    std::vector<int> shown;
  };
  const Step steps[] = {
      {nullptr, {1, 2, 3}},
      {"Canvas/NextButton", {4, 5, 6}},
      {"Canvas/NextButton", {7}},
      {"Canvas/NextButton", {7}},
      {"Canvas/PreviousButton", {4, 5, 6}},
      {"Canvas/PreviousButton", {1, 2, 3}},
      {"Canvas/PreviousButton", {1, 2, 3}},
      {"Canvas/NextButton", {4, 5, 6}},
  };
  for (const Step& step : steps) {
    if (step.button) Click(step.button);
    EXPECT_EQ(Shown(s), step.shown) << (step.button ? step.button : "start");
  }
}

// Fewer scenes than a page, and none: one page, and nothing to page.
TEST_F(SceneSelectionTest, ShortListsShowOnePage) {
  MainMenuSceneSelection& two = Open(2);
  Click("Canvas/NextButton");
  EXPECT_EQ(Shown(two), (std::vector<int>{1, 2}));
  MainMenuSceneSelection& none = Open(0);
  Click("Canvas/NextButton");
  Click("Canvas/PreviousButton");
  EXPECT_TRUE(none.AllSceneObjects.empty());
  EXPECT_FALSE(none.FirstSceneObject);
}

// The shipped selection offers the three kit levels, each thumbnail naming its scene, numbered
// from 1, and loading the scene it names.
TEST_F(SceneSelectionTest, TheShippedSelectionOffersTheKitLevels) {
  MainMenuSceneSelection& s = Open(-1);
  const char* scenes[] = {"KitWaves", "KitLevel", "KitSquad"};
  const char* names[] = {"KIT WAVES", "KIT LEVEL", "KIT SQUAD"};
  ASSERT_EQ(s.AllSceneObjects.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    auto* thumb = s.AllSceneObjects[i]->GetComponent<Korvane::SceneObject>();
    EXPECT_EQ(thumb->SceneToLoad, scenes[i]);
    EXPECT_EQ(thumb->SceneNameText->text, names[i]);
    EXPECT_EQ(thumb->SceneCountText->text, std::to_string(i + 1));
  }
  EXPECT_EQ(Shown(s), (std::vector<int>{1, 2, 3}));
  for (const char* scene : scenes) EXPECT_GE(engine::BuildList::IndexOfName(scene), 0) << scene;
}

}  // namespace
}  // namespace kittest
