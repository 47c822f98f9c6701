#pragma once
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Text.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"

namespace fpstest {

// The player with touch inputs (so tests write the input bools), a rifle in hand under the main
// camera, and the ammunition manager with its two HUD texts. Steps are one physics step each.
struct FirearmTest : PlayerTest {
  engine::GameObject* weapon = nullptr;
  Korvane::WeaponShooter* gun = nullptr;
  Korvane::WeaponProceduralKorvane* motion = nullptr;
  Korvane::gc_AmmoManager* ammo = nullptr;
  engine::Text* currentText = nullptr;
  engine::Text* totalText = nullptr;

  void SetUp() override;
  // Loads the rifle (magazine, capacity, reserve) and makes it the weapon in hand.
  void Load(int current, int capacity, int reserve);
  // Runs frames of exactly one physics step.
  void Steps(int n);
  // A hit on `target` as a ray from the camera would report it.
  static engine::RaycastHit HitOn(engine::Transform* target);
};

}  // namespace fpstest
