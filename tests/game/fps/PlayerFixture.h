#pragma once
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/fps/CameraController.h"
#include "game/fps/JoystickInput.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_PlayerHealthManager.h"
#include "game/fps/gc_StateManager.h"
#include "game/mission/GameOver.h"

namespace fpstest {

// A floor, the player (capsule, controller, camera rig with the main camera), its health bar,
// state manager, damage vignette, a stick and the game-over overlay. Build() makes the scene;
// tests edit fields, then Settle() starts it and lets the capsule land.
struct PlayerTest : ::testing::Test {
  engine::Runtime rt;
  engine::InputSystem& input = engine::InputSystem::Get();
  engine::GameObject* playerObject = nullptr;
  Korvane::KorvaneFPSController* player = nullptr;
  engine::CharacterController* capsule = nullptr;
  engine::Transform* camera = nullptr;
  Korvane::CameraController* rig = nullptr;
  Korvane::gc_PlayerHealthManager* bar = nullptr;
  engine::Image* healthFill = nullptr;
  engine::Image* damageFill = nullptr;
  Korvane::gc_StateManager* states = nullptr;
  engine::CanvasGroup* vignette = nullptr;
  Korvane::JoystickInput* stick = nullptr;
  Korvane::GameOver* overlay = nullptr;

  void SetUp() override;
  void Build();
  void Settle(int frames = 40);
  // The weapon in hand: a child of the camera with a firearm and its motion component.
  engine::GameObject* AddWeapon();
  engine::Vector3 Feet() const;
};

}  // namespace fpstest
