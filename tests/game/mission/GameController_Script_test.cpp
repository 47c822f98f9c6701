/*
 * Builds small mission levels, runs them and checks what the level controller leaves behind in the
 * scene objects, UI texts, PlayerPrefs and log. Level tests set the static menu choice, the mode
 * flags and any stored keys before Start(), because the checks look at what Start() made of them.
 * Delayed results, such as level completion or the enemy label, need the runtime's clock to be
 * moved on with Tick or RunSeconds. The table-driven suites pair a case struct with a PrintTo
 * overload, so a failing case is shown by its values.
 */
#include "game/mission/GameController_Script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "LevelBuilder.h"
#include "MissionFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/LoadingScreen.h"
#include "engine/scene/SceneManager.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponShooter.h"
#include "game/mission/RandomTools.h"
#include "support/Recorder.h"

namespace missiontest {
namespace {

using engine::Log;
using engine::PlayerPrefs;
using engine::Time;

// The order is tied to the name table in PrintTo, which is indexed by the enum's value.
enum class Mode { Soldier, Area51, Streets };

// One row gives a mode, a zero-based level and the range the number of selected enemies must stay
// in.
struct CountCase {
  Mode mode;
  int level;
  int lo, hi;  // inclusive
};
// GoogleTest finds this overload through the argument's namespace; without it a failing case would
// print as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
  // Keep the entries in Mode's order, and add one with each new mode, or the index picks a wrong
  // name or runs past the end.
  static const char* names[] = {"SoldierGame", "Area51", "Streets"};
  *os << names[static_cast<int>(c.mode)] << " level " << c.level << " -> " << c.lo << ".." << c.hi;
}

class EnemyCounts : public MissionTest, public ::testing::WithParamInterface<CountCase> {};

// Starts the same level under twelve seeds, since one random draw could fall inside the range by
// luck.
TEST_P(EnemyCounts, RandomSelectionSizeFollowsModeAndLevel) {
  const CountCase c = GetParam();
  std::set<int> seen;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Seeding before the level starts makes each run repeatable, so a failing count comes back on
    // the next run.
    rt->random().InitState(seed);
    MainMenuControllerSc::SelectedLevel = c.level;
    MainMenuControllerSc::GameEnviroment = 1;
    // Two environments with six groups each are the least that the indexes below need: the arena
    // check reads groups[1][5].
    LevelBuilder level(2, 6, 30);
    level.gcs->SoldierGame = c.mode == Mode::Soldier;
    level.gcs->Area51 = c.mode == Mode::Area51;
    level.gcs->Streets = c.mode == Mode::Streets;
    level.Start();
    const int n = static_cast<int>(level.gcs->EnemiesSelected.size());
    seen.insert(n);
    ASSERT_GE(n, c.lo) << "level " << c.level;
    ASSERT_LE(n, c.hi) << "level " << c.level;
    int active = 0;
    // Counting the active candidates separately catches a selected enemy left switched off as well
    // as an unselected one left on.
    for (auto* e : level.candidates) active += e->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, n);
    EXPECT_TRUE(Log::Contains("EnemiesToActivate " + std::to_string(n)));
    // Which groups the mode switches on.
    switch (c.mode) {
      case Mode::Soldier:
        EXPECT_FALSE(level.environments[0]->activeSelf());
        EXPECT_FALSE(level.environments[1]->activeSelf());
        break;
      case Mode::Area51:  // the arena, group 5 of the chosen environment, whatever the level
        EXPECT_TRUE(level.environments[1]->activeSelf());
        EXPECT_TRUE(level.groups[1][5]->activeSelf());
        EXPECT_EQ(level.ActiveGroups(1), 1);
        break;
      case Mode::Streets:  // always environment 0, group 0
        EXPECT_TRUE(level.environments[0]->activeSelf());
        EXPECT_FALSE(level.environments[1]->activeSelf());
        EXPECT_TRUE(level.groups[0][0]->activeSelf());
        EXPECT_EQ(level.ActiveGroups(0), 1);
        break;
    }
  }
  // Rows with equal bounds, such as Streets level 0 with 2..2, must give one count whatever the
  // seed.
  if (c.lo == c.hi) {
    EXPECT_EQ(seen.size(), 1u);
  }
}

// The ranges don't simply grow with the level: Streets goes from 5..6 at level 3 down to 4..5 at
// level 4, so a new row can't be worked out from its neighbours.
INSTANTIATE_TEST_SUITE_P(Modes, EnemyCounts,
                         ::testing::Values(CountCase{Mode::Soldier, 0, 4, 5}, CountCase{Mode::Soldier, 7, 7, 9},
                                           CountCase{Mode::Soldier, 12, 10, 14}, CountCase{Mode::Area51, 6, 6, 8},
                                           CountCase{Mode::Area51, 9, 8, 11}, CountCase{Mode::Streets, 0, 2, 2},
                                           CountCase{Mode::Streets, 1, 3, 3}, CountCase{Mode::Streets, 3, 5, 6},
                                           CountCase{Mode::Streets, 4, 4, 5}, CountCase{Mode::Streets, 20, 15, 21}));

// At level 3 the arena mode uses the group with the level's own index instead of group 5, and
// selects nobody at random.
TEST_F(MissionTest, Area51AtLowLevelsPlaysTheHandBuiltGroupWithoutRandomZombies) {
  MainMenuControllerSc::SelectedLevel = 3;
  MainMenuControllerSc::GameEnviroment = 1;
  LevelBuilder level(2, 6, 10);
  level.gcs->Area51 = true;
  level.Start();
  EXPECT_TRUE(level.groups[1][3]->activeSelf());
  EXPECT_EQ(level.ActiveGroups(1), 1);
  EXPECT_TRUE(level.gcs->EnemiesSelected.empty());
  // An empty selection alone could also come from a random draw of zero; the absent log line shows
  // that the draw did not run.
  EXPECT_FALSE(Log::Contains("EnemiesToActivate"));
  // Start logs the environment and the level first, so index 2 is the line that tells which branch
  // was taken.
  EXPECT_EQ(Log::Texts()[2], "3");
  // The label is one-based while SelectedLevel is zero-based, so 3 is shown as 4.
  EXPECT_EQ(level.Text(level.uic->LevelNumber), "Level: 4");
}

// One row ties a level to the group, the random selection and the log line expected when both mode
// flags are set.
struct BothFlagsCase {
  int level;
  int group;        // the group of environment 1 that is switched on
  bool randomZombies;
  // Expected text of the third log line: "3" where the level's own group plays, "1" where the
  // arena group plays with random zombies.
  const char* branchLine;
};
void PrintTo(const BothFlagsCase& c, std::ostream* os) { *os << "level " << c.level; }
class BothFlags : public MissionTest, public ::testing::WithParamInterface<BothFlagsCase> {};

// A scene with both zombie flags follows the arena rules: the street layout (environment 0,
// group 0) never comes on.
TEST_P(BothFlags, Area51WinsOverStreets) {
  const BothFlagsCase c = GetParam();
  MainMenuControllerSc::SelectedLevel = c.level;
  MainMenuControllerSc::GameEnviroment = 1;
  LevelBuilder level(2, 6, 12);
  level.gcs->Area51 = true;
  level.gcs->Streets = true;
  level.Start();
  EXPECT_FALSE(level.environments[0]->activeSelf());
  EXPECT_TRUE(level.groups[1][c.group]->activeSelf());
  EXPECT_EQ(level.ActiveGroups(1), 1);
  // Compares emptiness with the negated flag, so one line covers both the rows with random zombies
  // and those without.
  EXPECT_EQ(level.gcs->EnemiesSelected.empty(), !c.randomZombies);
  EXPECT_EQ(Log::Texts()[2], c.branchLine);
}

// Levels 4 and 5 sit on either side of the switch: 4 still plays group 4 alone, 5 moves to group 5
// with random zombies, and 9 stays on group 5.
INSTANTIATE_TEST_SUITE_P(Levels, BothFlags,
                         ::testing::Values(BothFlagsCase{0, 0, false, "3"}, BothFlagsCase{4, 4, false, "3"},
                                           BothFlagsCase{5, 5, true, "1"}, BothFlagsCase{9, 5, true, "1"}));

// The test values are written into the menu's statics themselves, so code that reads those later
// sees environment 1 and level 2 as well.
TEST_F(MissionTest, TestingOverridesTheMenuChoiceItself) {
  LevelBuilder level(2, 6);
  level.gcs->Testing = true;
  level.gcs->TestEnviroment = 1;
  level.gcs->TestLevel = 2;
  level.Start();
  EXPECT_EQ(MainMenuControllerSc::GameEnviroment, 1);
  EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 2);
  EXPECT_TRUE(level.groups[1][2]->activeSelf());
  const auto lines = Log::Texts();
  ASSERT_GE(lines.size(), 3u);
  // The first two lines still show 0 because they are logged before the override; the third
  // already carries the 2.
  EXPECT_EQ(lines[0], "MainMenuControllerSc.GameEnviroment: 0");
  EXPECT_EQ(lines[1], "MainMenuControllerSc.SelectedLevel: 0");
  EXPECT_EQ(lines[2], "MainMenuControllerSc.SelectedLevel2");
  EXPECT_EQ(level.Text(level.uic->LevelNumber), "Level: 3");
}

// Holds the pool size, the number asked for and the number that must come back.
struct PickCase {
  int values, count, expected;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.count << " of " << c.values << " -> " << c.expected; }
class PickRandom : public MissionTest, public ::testing::WithParamInterface<PickCase> {};

// The result size is the smaller of the number asked for and the pool size less one, with zero for
// an empty pool.
TEST_P(PickRandom, GivesDistinctValuesAndAllButOneWhenAskedForTooMany) {
  const PickCase c = GetParam();
  std::vector<int> values(c.values);
  // The pool holds no duplicates, so a repeated value in the result can only mean that one entry
  // was picked twice.
  for (int i = 0; i < c.values; ++i) values[i] = i * 10;
  auto picked = RandomTools::PickRandom(values, c.count);
  EXPECT_EQ(static_cast<int>(picked.size()), c.expected);
  std::set<int> distinct(picked.begin(), picked.end());
  EXPECT_EQ(distinct.size(), picked.size());
  for (int v : picked) EXPECT_TRUE(std::find(values.begin(), values.end(), v) != values.end());
}

// Asking for 6 of 6 gives 5, and 1 of 1 gives none, so a caller can't get the whole pool; 5 of 6
// is the largest request met in full.
INSTANTIATE_TEST_SUITE_P(Counts, PickRandom,
                         ::testing::Values(PickCase{6, 10, 5}, PickCase{6, 6, 5}, PickCase{6, 5, 5}, PickCase{6, 3, 3},
                                           PickCase{6, 0, 0}, PickCase{0, 3, 0}, PickCase{1, 1, 0}));

// Owned flags: 1 owns, 0 does not, anything else (or nothing stored, which reads as 0) as stated.
struct OwnedCase {
  // When false no key is written, and the value in the row goes unused.
  bool stored;
  int value;
  // The availability flag as set on the weapon before Start; it survives only where the stored
  // value is neither 0 nor 1.
  bool authored;
  bool expected;
};
void PrintTo(const OwnedCase& c, std::ostream* os) {
  *os << (c.stored ? "stored " + std::to_string(c.value) : std::string("absent")) << ", authored " << c.authored;
}
class OwnedWeapons : public MissionTest, public ::testing::WithParamInterface<OwnedCase> {};

// One shooter and one melee weapon go through the same case, because the flag has to be set on
// both component types.
TEST_P(OwnedWeapons, FlagsFollowTheWeaponKeysOnShooterAndMelee) {
  const OwnedCase c = GetParam();
  LevelBuilder level(1, 1);
  auto* gun = engine::GameObject::Create("Pistol")->AddComponent<Korvane::WeaponShooter>();
  auto* knife = engine::GameObject::Create("Knife")->AddComponent<Korvane::WeaponMelee>();
  gun->isAvailable = knife->isAvailable = c.authored;
  // Slot order decides the key: index 0 follows Weapon1 and index 1 follows Weapon2.
  level.gcs->AvailableGuns = {gun->gameObject(), knife->gameObject()};
  if (c.stored) {
    PlayerPrefs::SetInt("Weapon1", c.value);
    PlayerPrefs::SetInt("Weapon2", c.value);
  }
  level.Start();
  EXPECT_EQ(gun->isAvailable, c.expected);
  EXPECT_EQ(knife->isAvailable, c.expected);
}

// The rows with 2 and -1 keep the authored flag, while an absent key turns an authored true into
// false just as a stored 0 does.
INSTANTIATE_TEST_SUITE_P(Values, OwnedWeapons,
                         ::testing::Values(OwnedCase{true, 1, false, true}, OwnedCase{true, 0, true, false},
                                           OwnedCase{true, 2, true, true}, OwnedCase{true, 2, false, false},
                                           OwnedCase{true, -1, true, true}, OwnedCase{false, 0, true, false}));

// The button follows Weapon4, but only when the gun list reaches a fifth slot; that slot's own
// flag follows Weapon5.
TEST_F(MissionTest, GrenadeButtonFollowsWeaponFourAtTheFifthSlot) {
  struct Case {
    int weapon4, weapon5;
    bool buttonBefore, buttonAfter, slot5;
  };
  // A 1 shows a hidden button, a 0 hides a visible one, and 7 leaves it as it was, tried from both
  // states. Weapon5 differs from Weapon4 in the first two rows, so mixing up the keys would show.
  for (const Case c : {Case{1, 0, false, true, false}, Case{0, 1, true, false, true}, Case{7, 1, true, true, true},
                       Case{7, 1, false, false, true}}) {
    LevelBuilder level(1, 1);
    std::vector<Korvane::WeaponShooter*> guns;
    for (int i = 0; i < 5; ++i) {
      guns.push_back(engine::GameObject::Create("Gun" + std::to_string(i))->AddComponent<Korvane::WeaponShooter>());
      level.gcs->AvailableGuns.push_back(guns.back()->gameObject());
    }
    PlayerPrefs::SetInt("Weapon4", c.weapon4);
    PlayerPrefs::SetInt("Weapon5", c.weapon5);
    level.grenadeButton->SetActive(c.buttonBefore);
    level.Start();
    EXPECT_EQ(level.grenadeButton->activeSelf(), c.buttonAfter) << c.weapon4;
    EXPECT_EQ(guns[4]->isAvailable, c.slot5) << c.weapon5;
  }
  // Fewer than five slots: the button keeps its authored state.
  LevelBuilder level(1, 1);
  level.gcs->AvailableGuns = {engine::GameObject::Create("Gun")};
  // A stored 0 would hide the button if the fifth slot were reached, so a button that is still
  // visible proves the step was skipped.
  PlayerPrefs::SetInt("Weapon4", 0);
  level.Start();
  EXPECT_TRUE(level.grenadeButton->activeSelf());
}

// Follows the whole chain on the clock: the last kill, completion 2 s later, and the delayed event
// with stopped time 1 s after that.
TEST_F(MissionTest, LastKillCompletesTheLevelTwoSecondsLaterAndStopsTimeOneSecondAfter) {
  LevelBuilder level(1, 1);
  std::vector<engine::GameObject*> enemies;
  for (int i = 0; i < 3; ++i) {
    enemies.push_back(level.AddLiveEnemy("Enemy" + std::to_string(i)));
    // The enemies hang under group 0 of environment 0, the one this level plays, and must be there
    // before Start to be counted.
    enemies.back()->transform()->SetParent(level.groups[0][0]->transform(), false);
  }
  // A value of -1 means the event has not fired, as the clock does not go below zero.
  float completeAt = -1, delayedAt = -1;
  level.gcs->OnLevelCompleteEvents.AddListener([&] { completeAt = Time::time(); });
  level.gcs->OnLevelCompleteDelayedEvents.AddListener([&] { delayedAt = Time::time(); });
  level.Start();
  rt->Tick();
  EXPECT_EQ(level.gcs->TotalEnemies, 3);
  // The label is written by a delayed call, so the run has to go just past 2 s before it can be
  // read.
  rt->RunSeconds(2.1f);
  EXPECT_EQ(level.Text(level.uic->ZombieCount), "Enemies: 0 / 3");

  for (auto* e : enemies) e->GetComponent<StandInEnemy>()->Die();
  const float lastKill = Time::time();
  EXPECT_EQ(level.Text(level.uic->ZombieCount), "Enemies: 3 / 3");
  // Stops 0.1 s short of the delay; the 0.2 s run further down then crosses it.
  rt->RunSeconds(1.9f);
  EXPECT_LT(completeAt, 0.0f);
  // Deaths that arrive after the last one (a double-counted kill) do not complete the level again.
  enemies[0]->GetComponent<StandInEnemy>()->Die();
  enemies[1]->GetComponent<StandInEnemy>()->Die();
  rt->RunSeconds(0.2f);
  EXPECT_NEAR(completeAt - lastKill, 2.0f, 0.05f);
  EXPECT_EQ(level.Text(level.uic->TotalKills), "3");
  EXPECT_EQ(PlayerPrefs::GetInt("Env0LevelCleared"), 1);
  rt->RunSeconds(1.0f);
  EXPECT_NEAR(delayedAt - completeAt, 1.0f, 0.05f);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  // Time is stopped now; even a designer-bound second call leaves the counter alone.
  Time::SetTimeScale(1.0f);
  // A direct call bypasses the kill count, so this checks the guard inside LevelComplete itself.
  level.gcs->LevelComplete();
  rt->RunSeconds(5.0f);
  EXPECT_EQ(PlayerPrefs::GetInt("Env0LevelCleared"), 1);
  // The guard covers completion only: the two late deaths still raise the label, 3 + 2 = 5.
  EXPECT_EQ(level.Text(level.uic->ZombieCount), "Enemies: 5 / 3");
}

// The stored number counts completions, not the highest level reached: clearing level 0 again with
// 4 stored gives 5.
TEST_F(MissionTest, ClearedCounterRisesOnReplaysOfAnEarlierLevel) {
  PlayerPrefs::SetInt("Env1LevelCleared", 4);
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 0;
  LevelBuilder level(2, 6);
  // The parent has to match the chosen environment 1 and level 0, or the enemy would sit in a
  // group that is not played.
  level.AddLiveEnemy("Enemy")->transform()->SetParent(level.groups[1][0]->transform(), false);
  level.Start();
  rt->Tick();
  engine::FindObjectOfType<StandInEnemy>()->Die();
  rt->RunSeconds(2.5f);
  EXPECT_EQ(PlayerPrefs::GetInt("Env1LevelCleared"), 5);
}

// Checks the fail delay, the further delay before time stops, and that repeated death reports
// neither restart nor repeat the chain.
TEST_F(MissionTest, PlayerDeathFailsAfterOneAndAHalfSecondsAndStopsTimeOneSecondLater) {
  LevelBuilder level(1, 1);
  float failAt = -1, delayedAt = -1;
  level.gcs->OnLevelFailEvents.AddListener([&] { failAt = Time::time(); });
  level.gcs->OnLevelFailDelayedEvents.AddListener([&] { delayedAt = Time::time(); });
  level.Start();
  rt->Tick();
  const float death = Time::time();
  level.gcs->OnPlayerDeath();
  rt->RunSeconds(1.0f);
  level.gcs->OnPlayerDeath();  // a dead player hit again reports again
  rt->RunSeconds(0.4f);
  EXPECT_LT(failAt, 0.0f);
  rt->RunSeconds(0.2f);
  // The second report came 1 s after the first, so a restarted delay would put the failure near
  // 2.5 s instead of 1.5 s.
  EXPECT_NEAR(failAt - death, 1.5f, 0.05f);
  EXPECT_LT(delayedAt, 0.0f);
  rt->RunSeconds(1.0f);
  EXPECT_NEAR(delayedAt - failAt, 1.0f, 0.05f);
  EXPECT_EQ(Time::timeScale(), 0.0f);

  // One chain per run: later reports start no second one, even once time runs again.
  int fails = 0, delayed = 0;
  // The counters are added after the first chain has ended, so they see only what the later report
  // causes.
  level.gcs->OnLevelFailEvents.AddListener([&] { ++fails; });
  level.gcs->OnLevelFailDelayedEvents.AddListener([&] { ++delayed; });
  Time::SetTimeScale(1.0f);
  level.gcs->OnPlayerDeath();
  // Three seconds outlast a full second chain of 1.5 + 1 s, so counts of zero are conclusive.
  rt->RunSeconds(3.0f);
  EXPECT_EQ(fails, 0);
  EXPECT_EQ(delayed, 0);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// The builder makes six groups while the level asks for index 41, so the environment comes on with
// no group active.
TEST_F(MissionTest, PastLevelFortyTheFallbackRunsAndAMissingGroupIsSkippedWithALine) {
  MainMenuControllerSc::SelectedLevel = 41;
  LevelBuilder level(2, 6);
  level.Start();
  EXPECT_TRUE(level.loadingPanel->activeSelf());
  EXPECT_EQ(level.Text(level.uic->LevelNumber), "Level: 42");
  EXPECT_TRUE(level.environments[0]->activeSelf());
  EXPECT_EQ(level.ActiveGroups(0), 0);
  EXPECT_TRUE(Log::Contains("has no level group 41"));
  // The delayed enemy count and the scene load must still be under way, which shows that the
  // missing group did not end Start early.
  EXPECT_TRUE(level.gcs->IsInvoking(&GameController_Script::SetZombieZount));
  EXPECT_TRUE(rt->System<engine::SceneLoader>().hasPendingLoad());
}

// Only environment 0 exists while the menu asks for 1; the label and the enemy count must still be
// filled in, with 0 / 0.
TEST_F(MissionTest, AMissingEnvironmentEntryIsSkippedWithALine) {
  MainMenuControllerSc::GameEnviroment = 1;
  MainMenuControllerSc::SelectedLevel = 2;
  LevelBuilder level(1, 6);
  level.Start();
  EXPECT_TRUE(Log::Contains("no environment 1"));
  EXPECT_EQ(level.Text(level.uic->LevelNumber), "Level: 3");
  rt->RunSeconds(2.1f);
  EXPECT_EQ(level.Text(level.uic->ZombieCount), "Enemies: 0 / 0");
}

// The count is static and outlives a level, so Start has to reset it before the first head shot.
TEST_F(MissionTest, HeadShotsCountAndReplayTheMarkerEachTime) {
  GameController_Script::HeadShotCount = 9;  // left from an earlier level
  LevelBuilder level(1, 1);
  level.headShot->AddComponent<testsupport::Recorder>();
  int fired = 0;
  level.gcs->OnHeadShotEvents.AddListener([&] { ++fired; });
  level.Start();
  EXPECT_EQ(GameController_Script::HeadShotCount, 0);
  // Clears what was recorded so far, so that only enables caused by the two head shots are
  // counted.
  testsupport::Recorder::Take();
  level.gcs->OnHeadShot();
  level.gcs->OnHeadShot();
  EXPECT_EQ(GameController_Script::HeadShotCount, 2);
  EXPECT_EQ(level.Text(level.uic->TotalHeadShots), "2");
  // OnEnable does not run on an object that is already active, so two calls mean the marker was
  // switched off and on again for the second shot.
  EXPECT_EQ(testsupport::Recorder::Only("OnEnable").size(), 2u);
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(Log::Count("OnHeadShot"), 2);
}

TEST_F(MissionTest, PauseStopsTimeAndResumeStartsIt) {
  LevelBuilder level(1, 1);
  std::vector<std::string> order;
  // Records the time scale at the moment of the event; std::to_string prints six decimals, hence
  // the 1.000000 expected below.
  level.gcs->OnGamePauseEvents.AddListener([&] { order.push_back("pause@" + std::to_string(Time::timeScale())); });
  level.gcs->OnGameResumeEvents.AddListener([&] { order.push_back("resume@" + std::to_string(Time::timeScale())); });
  level.Start();
  level.gcs->OnClickPause();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  level.gcs->OnClickResume();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // Events fire before the time scale changes.
  EXPECT_EQ(order, (std::vector<std::string>{"pause@1.000000", "resume@0.000000"}));
}

TEST_F(MissionTest, RestartAndNextChooseTheSceneByMode) {
  struct Case {
    bool area51, streets, soldier;
    std::string scene;  // empty: nothing is loaded
  };
  // Read before the loop replaces the runtime, since the soldier row expects the active scene to
  // be requested again.
  const std::string active = engine::SceneManager::GetActiveScene().name;
  // The first row sets both zombie flags and expects the arena's scene, so Area51 takes precedence
  // here too.
  for (const Case& c : {Case{true, true, false, "Dockyard_sample"}, Case{false, true, false, "Hangar"},
                        Case{false, false, true, active}, Case{false, false, false, ""}}) {
    // Resetting first destroys the old runtime before the new one is built; assignment alone would
    // have both alive for a moment.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    MainMenuControllerSc::SelectedLevel = 2;
    LevelBuilder level(1, 6);
    level.gcs->Area51 = c.area51;
    level.gcs->Streets = c.streets;
    level.gcs->SoldierGame = c.soldier;
    level.Start();
    // Stopped time stands for the state after a finished level, which the button has to undo.
    Time::SetTimeScale(0.0f);
    Log::Clear();
    level.gcs->OnClickNext();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The level advances in all four rows, even in the one without a mode, where no scene is
    // requested.
    EXPECT_EQ(MainMenuControllerSc::SelectedLevel, 3);
    // The level scenes are in the build and go through the loading screen; the request for a
    // scene outside it still names the scene asked for.
    if (c.scene.empty()) {
      EXPECT_TRUE(Log::Texts().empty());
    } else {
      EXPECT_TRUE(Log::Contains(c.scene)) << c.scene;
    }
    if (c.area51 || c.streets) {
      EXPECT_TRUE(engine::LoadingScreen::IsShowing());
      EXPECT_EQ(engine::LoadingScreen::SceneName(), c.scene);
    }
  }
}

// Time is stopped first, as it is after a pause, and the button must start it again as well as
// load the menu.
TEST_F(MissionTest, MenuButtonLoadsTheMainMenu) {
  LevelBuilder level(1, 1);
  level.Start();
  Time::SetTimeScale(0.0f);
  Log::Clear();
  level.gcs->OnClickMenu();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The load takes several frames; the cap of 600 ends the test with a failed check instead of a
  // hang if the menu does not arrive.
  for (int frame = 0; frame < 600 && engine::SceneManager::GetActiveScene().name != "MainMenu"; ++frame) rt->Tick();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
  EXPECT_FALSE(engine::LoadingScreen::IsShowing());
}

}  // namespace
}  // namespace missiontest
