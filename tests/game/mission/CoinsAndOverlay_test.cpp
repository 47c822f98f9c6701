/*
 * Checks how finishing or failing a level plays out: the coins paid by the level-complete panel,
 * the game-over overlay with its delayed restart, and the black cover that fades at a level's
 * start. The payout runs as one parameterised body over a table of balances, writing through
 * PlayerPrefs and reading the file back. The overlay and cover tests step the runtime in slices
 * and look at state on either side of each time limit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "LevelBuilder.h"
#include "MissionFixture.h"
#include "engine/input/InputSystem.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/PreferencesSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/mission/BlackScreen.h"
#include "game/mission/CoinsOnLevelCompleteScript.h"
#include "game/mission/GameOver.h"

namespace missiontest {
namespace {

using engine::PlayerPrefs;
using engine::Time;

// With `stored` false the key is never written and `balance` is ignored. `expectedCoins` is the
// total after the payout, while `expectedText` is the award alone: 1000 coins and 7 enemies give
// 1350 and "350".
struct CoinCase {
  bool stored;
  int balance;
  int enemies;
  int expectedCoins;
  std::string expectedText;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CoinCase.
void PrintTo(const CoinCase& c, std::ostream* os) {
  *os << "balance " << (c.stored ? std::to_string(c.balance) : "absent") << ", " << c.enemies << " enemies";
}
class CoinAward : public MissionTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinAward, PaysFiftyPerRegisteredEnemyClampedAndSaved) {
  const CoinCase c = GetParam();
  if (c.stored) PlayerPrefs::SetInt("Coins", c.balance);
  LevelBuilder level(1, 1);
  level.Start();
  // Set after Start so that the case, not the level's own set-up, decides the count.
  level.gcs->TotalEnemies = c.enemies;
  auto* panel = engine::GameObject::Create("LevelCompletePanel");
  // The panel stays off until GCS and CoinsText are filled in, so its first activation finds both.
  panel->SetActive(false);
  auto* award = panel->AddComponent<CoinsOnLevelCompleteScript>();
  award->GCS = level.gcs;
  award->CoinsText = LevelBuilder::MakeText("CoinsText");
  panel->SetActive(true);
  rt->Tick();
  EXPECT_EQ(award->CoinsText->text, c.expectedText);
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.expectedCoins);
  // Flushed: another reader of the file sees it now.
  engine::PreferencesStore reader;
  // A separate store has to read the file itself. The default of -7 matches no expected total, so
  // a missing key fails too.
  reader.Open(engine::AppData::Root() / engine::PreferencesSystem::kFileName);
  EXPECT_EQ(reader.GetInt("Coins", -7), c.expectedCoins);
  // Once per panel start.
  panel->SetActive(false);
  // A second payout would show here as 1700 instead of 1350 in the 1000-coin case.
  panel->SetActive(true);
  rt->Tick();
  EXPECT_EQ(PlayerPrefs::GetInt("Coins"), c.expectedCoins);
}

// INT_MAX - 10 plus 350 stops at INT_MAX while the text still reads 350; -500 counts as 0, giving
// 350 and not -150; INT_MAX / 10 enemies at 50 each overflow, so the award itself is clamped.
INSTANTIATE_TEST_SUITE_P(Balances, CoinAward,
                         ::testing::Values(CoinCase{false, 0, 7, 350, "350"}, CoinCase{true, 1000, 7, 1350, "350"},
                                           CoinCase{true, INT_MAX - 10, 7, INT_MAX, "350"},
                                           CoinCase{true, -500, 7, 350, "350"}, CoinCase{true, 5, 0, 5, "0"},
                                           CoinCase{true, 5, INT_MAX / 10, INT_MAX, std::to_string(INT_MAX)}));

class GameOverTest : public MissionTest {
 protected:
  // The overlay in a scene read from a file, so a reload can be seen as fresh objects.
  void LoadOverlayScene() {
    const auto file = dir() / "Overlay.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // scene loads.
    std::ofstream(file) << R"({ "objects": [
      { "id": 1, "name": "Overlay", "components": [ { "type": "GameOver", "GameOverUI": {"ref": 2} } ] },
      { "id": 2, "name": "GameOverUI", "active": false, "components": [ { "type": "CanvasGroup", "alpha": 0 } ] },
      { "id": 3, "name": "RestartText" } ] })";
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(file.string(), &error)) << error;
  }
};

TEST_F(GameOverTest, IgnoresTapsForTheDelayThenReloadsEvenWithTimeStopped) {
  LoadOverlayScene();
  rt->Tick();
  // A Ref turns false once its object is destroyed, which is how the test sees the reload.
  engine::Ref<Korvane::GameOver> over = Korvane::GameOver::Instance;
  ASSERT_TRUE(over);
  // The scene file links only GameOverUI, so RestartText has to be filled in without a reference
  // from it.
  EXPECT_EQ(over->RestartText->name, "RestartText");
  over->EnableGameOver();
  Time::SetTimeScale(0.0f);  // the level-failed events stop time right after
  EXPECT_TRUE(over->isGameOver);
  EXPECT_TRUE(over->GameOverUI->activeSelf());
  auto& input = engine::InputSystem::Get();
  for (int i = 0; i < 3; ++i) {
    rt->RunSeconds(1.0f);
    input.KeyDown(engine::KeyCode::Space);
    rt->Tick();
    input.KeyUp(engine::KeyCode::Space);
    ASSERT_TRUE(over) << "reloaded after " << i + 1 << " s";
  }
  // Faded in on real time.
  EXPECT_FLOAT_EQ(over->GameOverUI->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
  // The loop used 3 s and three ticks; this bracket puts the end of the delay close to 4 s,
  // counted while scaled time stands still.
  rt->RunSeconds(0.8f);
  EXPECT_FALSE(over->canRestart);
  rt->RunSeconds(0.2f);
  EXPECT_TRUE(over->canRestart);
  input.TouchDown(0, {10, 10});
  rt->Tick();
  EXPECT_FALSE(over) << "a tap after the delay reloads the level";
  EXPECT_TRUE(engine::ObjectOps::Find("Overlay"));
}

// The cover fades out over its first moments and is switched off at 2 s; each switch-on starts
// it over from the cover's own opacity.
TEST_F(MissionTest, BlackScreenFadesAndHidesTwoSecondsAfterEachSwitchOn) {
  auto* cover = engine::GameObject::Create("BlackScreen");
  auto* image = cover->AddComponent<engine::Image>();
  // The opacity is set before BlackScreen is added, as the cover is already active and fades from
  // this value.
  image->color = engine::Color(0, 0, 0, 0.8f);
  cover->AddComponent<Korvane::BlackScreen>();
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  rt->RunSeconds(Korvane::BlackScreen::kFadeSeconds * 0.5f);
  // Half the fade leaves half of 0.8; the tolerance covers frame steps.
  EXPECT_NEAR(image->color.a, 0.4f, 0.05f);
  rt->RunSeconds(Korvane::BlackScreen::kFadeSeconds * 0.5f + 0.02f);
  EXPECT_EQ(image->color.a, 0.0f);
  // The fade length cancels out across the three runs, so exactly 1.9 s have been asked for here,
  // whatever kFadeSeconds is.
  rt->RunSeconds(1.9f - Korvane::BlackScreen::kFadeSeconds - 0.02f);
  EXPECT_TRUE(cover->activeSelf());
  rt->RunSeconds(0.2f);
  EXPECT_FALSE(cover->activeSelf());
  cover->SetActive(true);
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);
  rt->RunSeconds(1.9f);
  EXPECT_TRUE(cover->activeSelf());
  rt->RunSeconds(0.2f);
  EXPECT_FALSE(cover->activeSelf());
}

}  // namespace
}  // namespace missiontest
