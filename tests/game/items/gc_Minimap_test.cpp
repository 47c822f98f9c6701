/*
 * Exercises the minimap through the simulated runtime: zooming on request, turning with the main
 * camera, and attaching, removing and losing icons. SetUp builds the scene with the minimap object
 * inactive, so each test can add figures or change the view first and then switch it on. Zoom
 * requests travel as flags on the player's input record, and the tests read the outcome from the
 * orthographic camera. Icons are checked both as children of their figures and as entries of the
 * minimap's list.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/enemies/ZombieHead.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/items/gc_Minimap.h"

namespace minimaptest {

using engine::GameObject;
using engine::Vector3;

// A minimap with its orthographic camera, an icon template and the player's inputs (the
// controller not woken: only its input record is read).
struct MinimapTest : ::testing::Test {
  // Declared before the pointers and set up before SetUp runs, so the engine exists when the first
  // object is created. The pointers below are plain references into that scene; the fixture
  // deletes none of them.
  engine::Runtime rt;
  Korvane::gc_Minimap* minimap = nullptr;
  engine::Camera* camera = nullptr;
  engine::Transform* view = nullptr;
  Korvane::KorvaneFPSController* player = nullptr;

  void SetUp() override {
    GameObject* playerObject = GameObject::Create("Player");
    playerObject->SetActive(false);
    player = playerObject->AddComponent<Korvane::KorvaneFPSController>();
    // Assigned by hand because the player object stays inactive; the tests raise zoom flags on
    // this same controller.
    Korvane::KorvaneFPSController::Instance = player;

    GameObject* cameraObject = GameObject::Create("MiniMap Camera");
    cameraObject->transform()->SetEulerAngles({90, 0, 0});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 8.0f;
    view = GameObject::Create("Main Camera")->transform();

    GameObject* iconTemplate = GameObject::Create("Icon Template");
    iconTemplate->SetActive(false);
    iconTemplate->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>());

    GameObject* go = GameObject::Create("Minimap");
    // Inactive while the fields are filled in, so the component does not start with its camera and
    // icon list still unset.
    go->SetActive(false);
    minimap = go->AddComponent<Korvane::gc_Minimap>();
    minimap->minimapCamera = camera;
    minimap->mainCamera = view;
    minimap->minimapIconTemplate = iconTemplate;
    // Each entry is a tag, a colour and a size. No test object carries the tag Nobody, so that
    // entry shows that an unmatched one adds no icon.
    minimap->MinimapIcons = {{"DravikZombie", {1, 0, 0, 1}, 2.0f}, {"Player", {0, 1, 0, 1}, 1.5f}, {"Nobody", {}, 1.0f}};
  }

  static GameObject* Tagged(const char* name, const char* tag) {
    GameObject* go = GameObject::Create(name);
    go->tag = tag;
    return go;
  }
  // Counts direct children only, so an icon on the zombie's head would not be credited to the
  // zombie. Each name comparison adds 0 or 1.
  static int IconsUnder(const GameObject* go) {
    int n = 0;
    for (engine::Transform* child : go->transform()->children()) n += child->gameObject()->name == "MinimapIcon";
    return n;
  }
  // Without an icon this returns a default colour instead of failing, so a missing icon shows up
  // as a colour mismatch.
  static engine::Color IconColor(GameObject* go) {
    engine::Transform* icon = go->transform()->Find("MinimapIcon");
    return icon ? icon->gameObject()->GetComponent<engine::MeshRenderer>()->material()->color() : engine::Color{};
  }
};

TEST_F(MinimapTest, ZoomStepsLandOnTheirTargetsWithinTheLimits) {
  minimap->gameObject()->SetActive(true);
  struct Step {
    bool out;
    float expected;
  };
  // Three steps out from 8 reach 14; the limits hold on both ends.
  const Step steps[] = {{true, 10}, {true, 12}, {true, 14}, {true, 16}, {true, 18}, {true, 20}, {true, 20},
                        {false, 18}, {false, 16}, {false, 14}, {false, 12}, {false, 10}, {false, 8}, {false, 8}};
  // The size carries over from one step to the next, so the order of the table matters: 18 goes to
  // 20, and the next request outwards stays at 20.
  for (const Step& s : steps) {
    (s.out ? player->Inputs.zoomOutInput : player->Inputs.zoomInInput) = true;
    // A zoom takes about two seconds; the extra 0.2 lets it finish, so the size can be compared
    // with the exact target.
    rt.RunSeconds(2.2f);
    // The request must be used up, or it would still be standing when the next step is made.
    EXPECT_FALSE(player->Inputs.zoomOutInput || player->Inputs.zoomInInput);
    EXPECT_FLOAT_EQ(camera->orthographicSize, s.expected);
  }
}

TEST_F(MinimapTest, ANewZoomStopsTheRunningOne) {
  minimap->gameObject()->SetActive(true);
  player->Inputs.zoomOutInput = true;
  rt.RunSeconds(1.0f);  // half way to 10
  const float between = camera->orthographicSize;
  EXPECT_GT(between, 8.5f);
  EXPECT_LT(between, 9.5f);
  player->Inputs.zoomInInput = true;  // back down by a step from where it stands
  // Long enough for either zoom to finish: had the first one kept running, it would have pulled
  // the size towards 10.
  rt.RunSeconds(2.5f);
  // From about 9 a step of 2 would reach 7, so the lower limit of 8 decides the result.
  EXPECT_FLOAT_EQ(camera->orthographicSize, std::max(8.0f, between - 2.0f));
}

TEST_F(MinimapTest, TheCameraTurnsWithThePlayersHeadingAndKeepsLookingDown) {
  minimap->gameObject()->SetActive(true);
  // Pitch 20 and roll 5 are there to be ignored; only the heading of 135 may reach the minimap
  // camera.
  view->SetEulerAngles({20, 135, 5});
  rt.RunFrames(2);
  const Vector3 e = camera->transform()->eulerAngles();
  EXPECT_NEAR(e.x, 90.0f, 0.01f);
  // Compares headings modulo a full turn, so 135 and 495 count as equal: 495 - 135 + 360 is 720,
  // which leaves 0.
  EXPECT_NEAR(std::fmod(e.y - 135.0f + 360.0f, 360.0f), 0.0f, 0.01f);
  EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 0.01f);
}

TEST_F(MinimapTest, IconsComeWithTheirFiguresAndGoWithThemOrOnRequest) {
  GameObject* zombie = Tagged("Zombie", "DravikZombie");
  GameObject* head = Tagged("Head", "DravikZombie");  // the head hit box shares the body's tag
  head->transform()->SetParent(zombie->transform(), false);
  head->AddComponent<ZombieHead>();
  GameObject* hero = Tagged("Hero", "Player");
  GameObject* crate = Tagged("Crate", "Untagged");
  minimap->gameObject()->SetActive(true);
  rt.Tick();  // Start attaches the icons of the scene's figures

  EXPECT_EQ(IconsUnder(zombie), 1);
  // The head has a listed tag too, yet must get no icon, or one zombie would show up twice on the
  // map.
  EXPECT_EQ(IconsUnder(head), 0);
  EXPECT_EQ(IconsUnder(hero), 1);
  EXPECT_EQ(IconsUnder(crate), 0);
  ASSERT_EQ(minimap->AllIcons.size(), 2u);
  engine::Transform* icon = zombie->transform()->Find("MinimapIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->localPosition(), Vector3(0, 2, 0));
  // The scale is the size from the DravikZombie entry, applied on all three axes.
  EXPECT_EQ(icon->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(icon->localEulerAngles().x, 90.0f, 0.01f);
  EXPECT_EQ(IconColor(zombie), (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(IconColor(hero), (engine::Color{0, 1, 0, 1}));

  // A zombie made later asks for its own.
  GameObject* late = Tagged("Late Zombie", "DravikZombie");
  // Created after the minimap's start had attached its icons, so it has none until this call.
  minimap->AttachMinimapIconManually(late->transform());
  EXPECT_EQ(IconsUnder(late), 1);
  ASSERT_EQ(minimap->AllIcons.size(), 3u);

  // Removed on request: destroyed and off the list; an icon it does not know is left alone.
  GameObject* heroIcon = hero->transform()->Find("MinimapIcon")->gameObject();
  minimap->RemoveMinimapIcon(heroIcon);
  minimap->RemoveMinimapIcon(crate);
  // Destruction is completed by the tick, so the children are counted only afterwards.
  rt.Tick();
  EXPECT_EQ(IconsUnder(hero), 0);
  EXPECT_EQ(minimap->AllIcons.size(), 2u);
  EXPECT_NE(engine::ObjectOps::Find("Crate"), nullptr);

  // A figure's icon goes with it.
  engine::ObjectOps::Destroy(zombie);
  rt.Tick();
  int alive = 0;
  // Entries whose icon is gone test false, so this counts living icons and not the length of the
  // list. Of three icons the hero's was removed and the zombie's died with it, which leaves the
  // late zombie's.
  for (const auto& r : minimap->AllIcons) alive += r ? 1 : 0;
  EXPECT_EQ(alive, 1);
}

}  // namespace minimaptest
