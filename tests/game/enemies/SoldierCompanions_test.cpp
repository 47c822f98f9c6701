#include <gtest/gtest.h>

#include "SoldierFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Log.h"
#include "game/enemies/BulletDetector.h"
#include "game/enemies/BulletHelperScript.h"
#include "game/enemies/TurretSoldierNeckResetter.h"
#include "engine/reflect/Reflect.h"
#include "game/fps/KorvaneFPSController.h"

namespace soldiertest {

// Swings its neck every frame, as an animation would.
class Swinger : public engine::Behaviour {
  ENGINE_COMPONENT(Swinger, engine::Behaviour)

 public:
  void Update() override { transform()->SetLocalEulerAngles({40, 30, 10}); }
};

namespace {

int Logged(const std::string& text) {
  int n = 0;
  for (const engine::LogLine& line : engine::Log::Lines()) n += line.text == text ? 1 : 0;
  return n;
}

// A physical bullet that lands on the floor is gone at once; a neck keeps the resetter's pose
// whatever the frame did to it; something entering the player's bullet sensor costs 5.
TEST_F(SoldierTest, CompanionsDoTheirOneThing) {
  auto* bullet = engine::GameObject::Create("Physical Bullet");
  bullet->transform()->SetPosition({3, 0.6f, 3});
  bullet->AddComponent<engine::Rigidbody>();
  bullet->AddComponent<engine::SphereCollider>()->radius = 0.05f;
  bullet->AddComponent<BulletHelperScript>();
  engine::Ref<engine::GameObject> flying = bullet;

  auto* neck = engine::GameObject::Create("Neck");
  neck->AddComponent<Swinger>();
  auto* resetter = engine::GameObject::Create("Turret Soldier")->AddComponent<TurretSoldierNeckResetter>();
  resetter->Neck = neck->transform();
  resetter->NectRotation = {0, 90, 0};

  auto* fps = player->GetComponent<Korvane::KorvaneFPSController>();
  Seconds(0.1f);
  const int full = fps->Health.currentHealth;
  ASSERT_GT(full, 0);
  // A detector in the air on an ordinary layer, and a body that enters it; the player's own
  // sensor stands on the floor, on its layer that touches nothing, and feels nothing of it.
  auto* detector = engine::GameObject::Create("Detector");
  detector->transform()->SetPosition({0, 5, 0});
  auto* box = detector->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  box->size = {1, 1, 1};
  detector->AddComponent<BulletDetector>()->KFPSC = fps;
  auto* pellet = engine::GameObject::Create("Pellet");
  pellet->transform()->SetPosition({0, 8, 0});
  pellet->AddComponent<engine::Rigidbody>()->isKinematic = true;
  pellet->AddComponent<engine::SphereCollider>()->radius = 0.05f;
  Seconds(0.1f);
  EXPECT_EQ(fps->Health.currentHealth, full) << "the player's sensor on the floor";
  pellet->transform()->SetPosition({0, 5, 0});

  Seconds(1.0f);
  EXPECT_FALSE(flying) << "gone on its first contact";
  EXPECT_GE(Logged("OnCollisionEnter"), 1);
  EXPECT_LT(engine::Quaternion::Angle(neck->transform()->localRotation(), engine::Quaternion::Euler(0, 90, 0)), 0.01f);
  EXPECT_EQ(full - fps->Health.currentHealth, 5);
}

}  // namespace
}  // namespace soldiertest

ENGINE_REGISTER_NS(soldiertest, Swinger) {}
