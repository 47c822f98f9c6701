#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/mission/DoorAction.h"
#include "game/mission/DoorKey.h"

namespace doortest {

using engine::GameObject;
using engine::Vector3;

// The shipped player facing +z, with the prompt widgets doors and keys find by name, a locked
// sliding door right in front (its leaf wider than its slide, so it stays in view when open), a
// switch linked to a second door off to the side, and the door's key waiting out of reach.
struct DoorTest : ::testing::Test {
  engine::Runtime rt;
  Korvane::DoorAction* door = nullptr;
  Korvane::DoorAction* sideDoor = nullptr;
  Korvane::DoorAction* lever = nullptr;
  Korvane::DoorKey* key = nullptr;
  engine::CanvasGroup* icon = nullptr;
  engine::CanvasGroup* crosshair = nullptr;
  engine::Text* prompt = nullptr;
  int locked = 0;

  void SetUp() override {
    engine::Log::Clear();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("door_fixture_" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << R"({ "objects": [
      {"id": 1, "name": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [60, 1, 60]}]},
      {"id": 2, "prefab": "prefabs/Player.json", "name": "Player", "position": [0, 0.05, 0]},
      {"id": 3, "name": "Prompt", "components": [{"type": "RectTransform"}, {"type": "Canvas"}]},
      {"id": 4, "name": "InteractionIcon", "parent": 3, "components": [{"type": "RectTransform"}, {"type": "CanvasGroup", "alpha": 0}]},
      {"id": 5, "name": "InteractionText", "parent": 4, "components": [{"type": "RectTransform"}, {"type": "Text"}]},
      {"id": 10, "name": "Door", "position": [0, 1.5, 2], "components": [{"type": "BoxCollider", "size": [6, 3, 4]},
        {"type": "DoorAction", "_DoorActionType": "LerpPosition", "needsKey": true, "LerpDuration": 1.0,
         "FromPosition": [0, 1.5, 2], "ToPosition": [1, 1.5, 2], "LockedSound": "sounds/ui_denied.wav",
         "OpenSound": "sounds/door_slide.wav"}]},
      {"id": 11, "name": "Leaf", "parent": 10, "position": [0, 0, 1], "components": [{"type": "BoxCollider", "size": [3, 3, 0.2]}]},
      {"id": 20, "name": "Side Door", "position": [8, 1.5, 2], "components": [{"type": "BoxCollider", "size": [2, 3, 5]},
        {"type": "DoorAction", "_DoorActionType": "LerpRotation", "LerpDuration": 1.0, "ToRotation": [0, 90, 0],
         "CorrespondingSwitches": [{"ref": 30}]}]},
      {"id": 21, "name": "Side Leaf", "parent": 20, "position": [0, 0, 1], "components": [{"type": "BoxCollider", "size": [1, 3, 0.2]}]},
      {"id": 30, "name": "Lever", "position": [-8, 1.5, 2], "components": [{"type": "BoxCollider", "size": [2, 3, 4]},
        {"type": "DoorAction", "CorrespondingSwitches": [{"ref": 20}]}]},
      {"id": 31, "name": "Handle", "parent": 30, "position": [0, 0, 1], "components": [{"type": "BoxCollider", "size": [0.6, 1.0, 0.2]}]},
      {"id": 40, "name": "Key", "position": [20, 0.5, 20], "components": [{"type": "BoxCollider", "size": [1, 1, 1]},
        {"type": "DoorKey", "CorrespondingSwitches": [{"ref": 10}], "pickupSound": "sounds/item_pickup.wav"}]} ]})";
    std::string error;
    const bool loaded = engine::SceneManager::LoadSceneNow(file.string(), &error);
    std::filesystem::remove(file);
    ASSERT_TRUE(loaded) << error;
    door = engine::ObjectOps::Find("Door")->GetComponent<Korvane::DoorAction>();
    sideDoor = engine::ObjectOps::Find("Side Door")->GetComponent<Korvane::DoorAction>();
    lever = engine::ObjectOps::Find("Lever")->GetComponent<Korvane::DoorAction>();
    key = engine::ObjectOps::Find("Key")->GetComponent<Korvane::DoorKey>();
    icon = engine::ObjectOps::Find("InteractionIcon")->GetComponent<engine::CanvasGroup>();
    prompt = engine::ObjectOps::Find("InteractionText")->GetComponent<engine::Text>();
    crosshair = engine::ObjectOps::Find("Crosshair")->GetComponent<engine::CanvasGroup>();
    door->OnLocked.AddListener([this] { ++locked; });
    rt.RunSeconds(1.0f);
  }

  void TearDown() override {
    for (const engine::LogLine& line : engine::Log::Lines())
      EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }

  // A press of the interaction key held for a few frames.
  void Press(int heldFrames = 3) {
    engine::InputSystem::Get().KeyDown(engine::KeyCode::F);
    rt.RunFrames(heldFrames);
    engine::InputSystem::Get().KeyUp(engine::KeyCode::F);
    rt.RunFrames(2);
  }
  // Moves the player to stand at `p`, facing +z.
  void StandAt(const Vector3& p) {
    GameObject* player = engine::ObjectOps::Find("Player");
    player->transform()->SetPosition(p);
    rt.RunSeconds(0.3f);
  }
};

TEST_F(DoorTest, ALockedDoorRefusesUntilItsKeyIsPickedThenOpensAndCloses) {
  EXPECT_TRUE(door->canInteract);
  EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(crosshair->alpha(), 0.0f);
  EXPECT_EQ(prompt->text, "Locked !!!");

  Press(20);  // held: still one press
  EXPECT_EQ(locked, 1);
  EXPECT_FALSE(door->isOpen);
  EXPECT_TRUE(door->_source->isPlaying());
  Press();
  EXPECT_EQ(locked, 2);

  // Away from the door (whose prompt would share the widgets), the key carried onto the player
  // offers itself and goes on a press.
  StandAt({0, 0.05f, -10});
  key->transform()->SetPosition({0, 0.5f, -10});
  rt.RunFrames(3);
  EXPECT_EQ(prompt->text, "Pickup Key");
  EXPECT_FLOAT_EQ(icon->alpha(), 1.0f);
  EXPECT_FALSE(key->hasPicked);
  Press();
  const int lockedBefore = locked;
  EXPECT_EQ(engine::ObjectOps::Find("Key"), nullptr);
  EXPECT_FALSE(door->needsKey);
  EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
  StandAt({0, 0.05f, 0});
  EXPECT_EQ(prompt->text, "Open Door");

  Press();
  EXPECT_TRUE(door->isOpen);
  EXPECT_TRUE(door->inCorutine);
  Press();  // the move is running: nothing
  EXPECT_TRUE(door->isOpen);
  rt.RunSeconds(1.2f);
  EXPECT_FALSE(door->inCorutine);
  EXPECT_NEAR(door->transform()->position().x, 1.0f, 0.05f);
  EXPECT_EQ(prompt->text, "Close Door");

  Press();
  EXPECT_FALSE(door->isOpen);
  rt.RunSeconds(1.2f);
  EXPECT_NEAR(door->transform()->position().x, 0.0f, 0.05f);
  EXPECT_EQ(prompt->text, "Open Door");
  EXPECT_EQ(locked, lockedBefore);

  // Walking off hides the prompt and gives the crosshair back.
  StandAt({0, 0.05f, -10});
  EXPECT_FALSE(door->canInteract);
  EXPECT_FLOAT_EQ(icon->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(crosshair->alpha(), 1.0f);
}

TEST_F(DoorTest, AnEventLocksTheDoorAgain) {
  door->ToogleDoorFromMethod(false);
  rt.RunFrames(2);
  EXPECT_EQ(prompt->text, "Open Door");
  door->ToogleDoorFromMethod(true);
  rt.RunFrames(2);
  EXPECT_EQ(prompt->text, "Locked !!!");
  Press();
  EXPECT_FALSE(door->isOpen);
}

TEST_F(DoorTest, ASwitchAndItsDoorShareOneListAndOneOpenState) {
  // Each lists the other; after creation both hold the same list, each of them once.
  for (Korvane::DoorAction* d : {sideDoor, lever}) {
    ASSERT_EQ(d->CorrespondingSwitches.size(), 2u);
    EXPECT_EQ(d->CorrespondingSwitches[0].Get(), lever);
    EXPECT_EQ(d->CorrespondingSwitches[1].Get(), sideDoor);
  }
  StandAt({-8, 0.05f, 0});
  ASSERT_TRUE(lever->canInteract);
  Press();
  EXPECT_TRUE(lever->isOpen);
  EXPECT_TRUE(sideDoor->isOpen);
  sideDoor->ToggleInteractionText(true);
  EXPECT_EQ(prompt->text, "Close Door");

  // The rotating door used itself: it swings, and the lever waits for the swing, then is free.
  StandAt({8, 0.05f, 0});
  ASSERT_TRUE(sideDoor->canInteract);
  Press();
  EXPECT_FALSE(sideDoor->isOpen);
  EXPECT_FALSE(lever->isOpen);
  EXPECT_TRUE(lever->inCorutine);
  rt.RunSeconds(1.2f);
  EXPECT_FALSE(lever->inCorutine);
  StandAt({-8, 0.05f, 0});
  Press();
  EXPECT_TRUE(sideDoor->isOpen);
}

TEST_F(DoorTest, LinkingManyDoorsWalksACopyAndAddsEachDoorOnce) {
  GameObject* holder = GameObject::Create("Holder");
  holder->SetActive(false);
  auto* a = holder->AddComponent<Korvane::DoorAction>();
  auto* b = GameObject::Create("B")->AddComponent<Korvane::DoorAction>();
  auto* c = GameObject::Create("C")->AddComponent<Korvane::DoorAction>();
  a->CorrespondingSwitches = {b, c, b};
  holder->SetActive(true);
  for (Korvane::DoorAction* d : {a, b, c}) {
    ASSERT_EQ(d->CorrespondingSwitches.size(), 3u);
    EXPECT_EQ(d->CorrespondingSwitches[0].Get(), b);
    EXPECT_EQ(d->CorrespondingSwitches[1].Get(), c);
    EXPECT_EQ(d->CorrespondingSwitches[2].Get(), a);
  }
  a->OpenDoor();  // an animation door without its animation: the state moves, nothing else
  EXPECT_TRUE(b->isOpen && c->isOpen);
}

}  // namespace doortest
