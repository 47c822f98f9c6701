#pragma once
#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_StateManager.h"

namespace fpstest {

// Weapon motion without a player: the main camera (field of view 60), the "ScreenVignett"
// image, the state manager that publishes the movement state, and a weapon under the camera
// with its motion component. The weapon's firearm is added switched off, so only its fields are
// read here and its own per-step work stays out of these tests.
struct ViewTest : ::testing::Test {
  engine::Runtime rt;
  engine::Camera* camera = nullptr;
  engine::Transform* vignette = nullptr;
  Korvane::gc_StateManager* states = nullptr;
  engine::GameObject* weapon = nullptr;
  Korvane::WeaponProceduralKorvane* motion = nullptr;
  Korvane::WeaponShooter* shooter = nullptr;

  static constexpr engine::Vector3 kHold{0.2f, -0.2f, 0.5f};

  void SetUp() override;
  // Runs frames until `done` holds, at most `limit` frames; gives the frames run.
  template <class Pred>
  int RunUntil(Pred done, int limit = 600) {
    int n = 0;
    while (!done() && n < limit) {
      rt.Tick();
      ++n;
    }
    return n;
  }
};

// Rotation difference in degrees, precise down to hundredths of a degree.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);

}  // namespace fpstest
