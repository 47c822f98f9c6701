/*
 * Builds a small barricade scene in code and checks its cycle: boards fly in one by one while the
 * player stands in the volume and looks at the target, a knock drops the last one standing and
 * starts a cooldown, and an attacking zombie holds up the work. BarricadeIndex is the number of
 * boards standing and also the index of the next board to build, so the tests steer and measure by
 * it. The barricade gets no direct reference to the HUD, the camera or the player, so Build
 * creates these with fixed names and tags before it switches the barricade on. Knocks are direct
 * OnDamage calls and take effect without a frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/items/DynamicBarricades.h"

namespace barricadetest {

using engine::GameObject;
using engine::Vector3;

// Used both as the target's layer and as a bit in the barricade's mask; the two must match or the
// look is never noticed.
constexpr int kLookLayer = 9;

// A barricade with its HUD, a camera looking at its look-at target from inside its trigger
// volume, and a player-tagged body standing there, so the trigger-stay steps build it as a
// player would.
struct BarricadeTest : ::testing::Test {
  // The pointers below stay null until Build fills them, so a test calls Build before anything
  // else.
  engine::Runtime rt;
  Korvane::DynamicBarricades* barricade = nullptr;
  std::vector<GameObject*> boards;
  engine::CanvasGroup* hud = nullptr;
  engine::Slider* slider = nullptr;
  engine::Text* text = nullptr;
  engine::Transform* rotary = nullptr;
  engine::Transform* cam = nullptr;

  // Logged searches the whole log, so lines from earlier tests have to go.
  void SetUp() override { engine::Log::Clear(); }

  // With startDisabled true the boards start hidden and the index at 0; with false they all stand
  // at once and the index equals boardCount.
  void Build(int boardCount, bool startDisabled = true) {
    GameObject* hudObject = GameObject::Create("BarricadesHUD");
    hud = hudObject->AddComponent<engine::CanvasGroup>();
    GameObject* sliderObject = GameObject::Create("BarricadesSlider");
    sliderObject->transform()->SetParent(hudObject->transform(), false);
    slider = sliderObject->AddComponent<engine::Slider>();
    GameObject* rotaryObject = GameObject::Create("BarricadeRotary");
    rotaryObject->transform()->SetParent(hudObject->transform(), false);
    rotary = rotaryObject->transform();
    GameObject* textObject = GameObject::Create("BarricadeText");
    textObject->transform()->SetParent(hudObject->transform(), false);
    text = textObject->AddComponent<engine::Text>();

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 1.5f, 0});
    cam = camera->transform();

    GameObject* player = GameObject::Create("Player");
    player->tag = "Player";
    player->transform()->SetPosition({0, 1, 0});
    player->AddComponent<engine::BoxCollider>()->size = {0.6f, 1.8f, 0.6f};
    // Kinematic, because there is no floor here and a free body would fall out of the volume.
    player->AddComponent<engine::Rigidbody>()->isKinematic = true;

    GameObject* root = GameObject::Create("Barricade");
    root->tag = "Barricades";
    // Kept off while it is put together, so that its start code sees the collider, the mask and
    // the full list of boards.
    root->SetActive(false);
    root->transform()->SetPosition({0, 1, 1});
    auto* volume = root->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    // Centred at z = 1 and 4 deep, the volume spans z from -1 to 3 and so holds the player at z =
    // 0.
    volume->size = {4, 3, 4};
    GameObject* look = GameObject::Create("LookAt");
    look->tag = "BarricadesLookAt";
    look->layer = kLookLayer;
    look->transform()->SetParent(root->transform(), false);
    // In world space this is (0, 1.5, 2.5), straight ahead of the camera at (0, 1.5, 0) when it
    // faces along z.
    look->transform()->SetLocalPosition({0, 0.5f, 1.5f});
    auto* lookCollider = look->AddComponent<engine::BoxCollider>();
    lookCollider->isTrigger = true;
    lookCollider->size = {2, 2, 0.1f};
    barricade = root->AddComponent<Korvane::DynamicBarricades>();
    barricade->startDisabled = startDisabled;
    barricade->BarricadeLayer = 1 << kLookLayer;
    for (int i = 0; i < boardCount; ++i) {
      GameObject* board = GameObject::Create("Board " + std::to_string(i));
      board->transform()->SetParent(root->transform(), false);
      // The pose a board must come back to when it lands. Its near face, at 1.55, touches the back
      // of the look-at collider, so a standing board does not cover the target.
      board->transform()->SetLocalPosition({0, 0.3f * static_cast<float>(i), 1.6f});
      board->AddComponent<engine::BoxCollider>()->size = {2, 0.25f, 0.1f};
      board->AddComponent<engine::Rigidbody>();
      // The order of this list is the order of building, and boards keeps the same order, so
      // boards[i] is the one that raises the index from i to i + 1.
      barricade->ChildBarricades.emplace_back(board->transform());
      boards.push_back(board);
    }
    root->SetActive(true);
  }

  // Turns the camera but leaves the player in the volume, so looking is the one condition that
  // changes.
  void LookAway() { cam->SetEulerAngles({0, 180, 0}); }
  void LookBack() { cam->SetEulerAngles({0, 0, 0}); }

  // Runs frames until the standing boards reach `index` (or the time runs out); the seconds spent.
  float RunUntilIndex(int index, float limit = 15.0f) {
    float spent = 0.0f;
    // Reaching the limit is not a failure here, so callers check the index afterwards. Time is
    // counted as 1/60 s for each tick.
    while (barricade->BarricadeIndex != index && spent < limit) {
      rt.Tick();
      spent += 1.0f / 60.0f;
    }
    return spent;
  }

  bool Logged(const std::string& line) const {
    for (const engine::LogLine& l : engine::Log::Lines())
      if (l.text.find(line) != std::string::npos) return true;
    return false;
  }
};

TEST_F(BarricadeTest, BoardsFlyInOneAfterAnotherAndTheSliderCountsTheirShares) {
  Build(3);
  // 100 / 3 in whole numbers.
  EXPECT_EQ(barricade->SliderAmount, 33);
  EXPECT_FLOAT_EQ(hud->alpha(), 0.0f);
  EXPECT_FALSE(boards[0]->activeSelf());
  std::vector<int> readings;
  for (int i = 1; i <= 3; ++i) {
    RunUntilIndex(i);
    ASSERT_EQ(barricade->BarricadeIndex, i);
    readings.push_back(barricade->cacheSliderValue);
    EXPECT_NEAR(boards[static_cast<size_t>(i - 1)]->transform()->localPosition().z, 1.6f, 0.05f);
    // A board is solid again once it has landed.
    EXPECT_FALSE(boards[static_cast<size_t>(i - 1)]->GetComponent<engine::BoxCollider>()->isTrigger);
  }
  EXPECT_EQ(readings, (std::vector<int>{33, 66, 99}));
  // The shares add up to 99, yet the finished slider must read 100.
  EXPECT_FLOAT_EQ(slider->value(), 100.0f);
  EXPECT_EQ(text->text, "Done");
  EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);
  // The flag stays set when all boards stand, so by itself it does not mean that a board is in
  // flight.
  EXPECT_TRUE(barricade->isAddingBarricade);
  rt.RunSeconds(2.0f);  // all built: nothing more starts
  EXPECT_EQ(barricade->BarricadeIndex, 3);
}

TEST_F(BarricadeTest, EachOfFourBoardsTakesAQuarterOfTheTotal) {
  Build(4);
  EXPECT_FLOAT_EQ(barricade->eachBarricadeDuration, 0.5f);
  const float first = RunUntilIndex(1);
  // One board takes 0.5 s; the extra 0.1 s leaves room for the frames before it starts. The other
  // three then need 3 x 0.5 = 1.5 s.
  EXPECT_GE(first, 0.5f);
  EXPECT_LE(first, 0.6f);
  EXPECT_NEAR(RunUntilIndex(4), 1.5f, 0.15f);
}

TEST_F(BarricadeTest, LookingAwayHidesThePanelAndStartsNoFurtherBoard) {
  Build(3);
  rt.RunSeconds(0.2f);  // the first board is in flight
  ASSERT_TRUE(barricade->isAddingBarricade);
  LookAway();
  rt.RunSeconds(0.1f);
  // The panel goes while the board is still in the air; it does not wait for the landing.
  EXPECT_FLOAT_EQ(hud->alpha(), 0.0f);
  // Long enough for another board to land if one had been started.
  rt.RunSeconds(2.0f);
  EXPECT_EQ(barricade->BarricadeIndex, 1);  // the board in flight landed
  EXPECT_FALSE(boards[1]->activeSelf());
  LookBack();
  RunUntilIndex(2, 2.0f);
  EXPECT_EQ(barricade->BarricadeIndex, 2);
}

TEST_F(BarricadeTest, AKnockTakesTheLastBoardAndTheCooldownHoldsTheRebuild) {
  Build(4, false);
  ASSERT_EQ(barricade->BarricadeIndex, 4);
  EXPECT_EQ(text->text, "Done");
  barricade->OnDamage();
  EXPECT_EQ(barricade->BarricadeIndex, 3);
  // The knocked board is handed to the physics so that it falls, and as a trigger it passes
  // through whatever is in its way.
  EXPECT_FALSE(boards[3]->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(boards[3]->GetComponent<engine::BoxCollider>()->isTrigger);
  rt.RunSeconds(0.5f);
  EXPECT_EQ(text->text, "Preparing Barricades!");
  EXPECT_NE(rotary->localEulerAngles().z, 0.0f);
  rt.RunSeconds(1.2f);
  EXPECT_FALSE(boards[3]->activeSelf());  // fallen, then put away
  rt.RunSeconds(7.5f);
  EXPECT_EQ(barricade->BarricadeIndex, 3);  // still cooling down at 9.2 s
  const float rebuilt = RunUntilIndex(4);
  // With a cooldown of about 10 s, some 0.8 s remain at 9.2 s; the 0.5 s flight comes on top,
  // which makes about 1.3 s.
  EXPECT_GT(rebuilt, 0.5f);
  EXPECT_LT(rebuilt, 1.6f);
  EXPECT_TRUE(boards[3]->activeSelf());
  EXPECT_EQ(text->text, "Done");
}

TEST_F(BarricadeTest, KnocksGoBoardByBoardFromTheLastBuiltToNone) {
  Build(4);
  RunUntilIndex(2);
  // Keeps new boards from starting, so that the knocks alone move the index.
  LookAway();
  rt.RunSeconds(0.1f);
  barricade->OnDamage();  // with two of four standing, the second falls
  // The value is the index of the last board still standing, not of the one that fell: board 1
  // drops and 0 is stored. With none standing it is -1.
  EXPECT_EQ(barricade->lastDestroyedBarricade, 0);
  EXPECT_FALSE(boards[1]->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_TRUE(boards[0]->GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(barricade->allDequed);
  barricade->OnDamage();
  EXPECT_EQ(barricade->BarricadeIndex, 0);
  EXPECT_TRUE(barricade->allDequed);
  barricade->OnDamage();  // nothing left standing
  // A knock at zero must leave the index there and not take it below.
  EXPECT_EQ(barricade->BarricadeIndex, 0);
  EXPECT_EQ(barricade->lastDestroyedBarricade, -1);
  rt.RunSeconds(2.0f);
  EXPECT_FALSE(boards[0]->activeSelf());
  EXPECT_FALSE(boards[1]->activeSelf());
  LookBack();
  rt.RunSeconds(7.9f);  // 9.9 s after the knocks: still cooling down
  EXPECT_EQ(barricade->BarricadeIndex, 0);
  RunUntilIndex(1, 2.0f);  // then the first board goes back up first
  EXPECT_EQ(barricade->BarricadeIndex, 1);
  EXPECT_TRUE(boards[0]->activeSelf());
  EXPECT_FALSE(boards[1]->activeSelf());
  EXPECT_FALSE(barricade->allDequed);
  // Two boards of four had brought the slider to 2 x 25 = 50.
  EXPECT_GE(barricade->cacheSliderValue, 50);  // a knock does not lower the slider
}

TEST_F(BarricadeTest, AnAttackingZombieStopsTheBuildUntilItIsGoneDeadOrBusyElsewhere) {
  // One way for the zombie to let go of the barricade. The lambdas below capture nothing, so they
  // convert to this plain function pointer.
  struct Case {
    const char* name;
    void (*release)(Dravik::DravikZombieStateManager*, Korvane::DynamicBarricades*);
  };
  const Case cases[] = {
      {"destroyed", [](Dravik::DravikZombieStateManager* z, Korvane::DynamicBarricades*) {
         engine::ObjectOps::DestroyImmediate(z->gameObject());
       }},
      {"dead", [](Dravik::DravikZombieStateManager* z, Korvane::DynamicBarricades*) {
         z->currentZombieState = Dravik::ZombieStates::Die;
       }},
      {"attacking something else", [](Dravik::DravikZombieStateManager* z, Korvane::DynamicBarricades*) {
         z->attackBehaviour.Barricade = nullptr;
       }},
  };
  // Two boards serve three cases: the first release lets the index go from 0 to 1 and the second
  // from 1 to 2. In the third all boards already stand, which is why the last check caps the
  // expected index at 2.
  Build(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Not woken: only its attack slot and state matter here.
    GameObject* zombieObject = GameObject::Create("Zombie");
    zombieObject->SetActive(false);
    auto* zombie = zombieObject->AddComponent<Dravik::DravikZombieStateManager>();
    zombie->currentZombieState = Dravik::ZombieStates::Attacking;
    zombie->attackBehaviour.Barricade = barricade;
    // The link is set from both sides, since the barricade also looks at what the zombie is
    // attacking.
    barricade->Zombie = zombie;
    const int standing = barricade->BarricadeIndex;
    // Longer than one board needs, so a build that was not held up would change the index.
    rt.RunSeconds(1.5f);
    EXPECT_EQ(text->text, "Under Attack!");
    EXPECT_EQ(barricade->BarricadeIndex, standing);
    c.release(zombie, barricade);
    rt.Tick();
    // One tick is enough for the barricade to drop its zombie, however it was released.
    EXPECT_FALSE(barricade->Zombie);
    RunUntilIndex(standing + 1, 1.5f);
    EXPECT_EQ(barricade->BarricadeIndex, std::min(standing + 1, 2));
  }
}

TEST_F(BarricadeTest, ABarricadeWithoutBoardsSaysSoAndSwitchesItselfOff) {
  Build(0);
  EXPECT_TRUE(Logged("DynamicBarricades: no boards"));
  EXPECT_FALSE(barricade->enabled());
  // A direct call still reaches a disabled component, so OnDamage must cope with having no boards.
  barricade->OnDamage();
  rt.RunSeconds(0.5f);
  EXPECT_EQ(barricade->BarricadeIndex, 0);
  EXPECT_FLOAT_EQ(hud->alpha(), 1.0f);  // untouched: it never took the panel
}

}  // namespace barricadetest
