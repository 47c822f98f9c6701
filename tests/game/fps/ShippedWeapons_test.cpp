#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "game/fps/CameraController.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/fps/WeaponHandler.h"
#include "game/fps/WeaponMelee.h"
#include "game/fps/WeaponProceduralKorvane.h"
#include "game/fps/WeaponShooter.h"
#include "game/fps/gc_AmmoManager.h"

namespace fpstest {
namespace {

// The shipped player prefab on a floor, facing a wall 8 m ahead, with its first weapon drawn.
struct ShippedPlayer : ::testing::Test {
  engine::Runtime rt;
  Korvane::KorvaneFPSController* player = nullptr;
  Korvane::WeaponHandler* handler = nullptr;

  void SetUp() override {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {50, 1, 50};
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({0, 2, 8});
    wall->AddComponent<engine::BoxCollider>()->size = {20, 6, 1};
    engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/Player.json");
    ASSERT_NE(prefab, nullptr);
    engine::GameObject* go = engine::ObjectOps::Instantiate(prefab, {0, 0.05f, 0}, engine::Quaternion::identity());
    ASSERT_NE(go, nullptr);
    player = go->GetComponent<Korvane::KorvaneFPSController>();
    handler = go->GetComponent<Korvane::WeaponHandler>();
    ASSERT_TRUE(player && handler);
    ASSERT_EQ(handler->Weapons.size(), 6u);
    // The bob adds onto the sway's easing and wanders the weapon by centimetres; poses here are
    // the sway's and the recoil's alone.
    for (Korvane::WeaponClassification& entry : handler->Weapons)
      entry.WeaponObject->GetComponent<Korvane::WeaponProceduralKorvane>()->_weaponBob.enableBobbing = false;
    // A launcher load of one would start the reload motion after the first shot.
    handler->Weapons[2].Capacity = 4;
    rt.RunSeconds(1.5f);  // set up, pistol drawn
    ASSERT_TRUE(player->camController);
    // The test holds the trigger itself; the desktop reader would clear it every frame.
    player->Inputs.usingMobileInputs = true;
  }

  // Draws weapon `index` (the pistol is in hand) and waits for the draw to end.
  engine::Transform* Draw(int index) {
    if (index > 0) {
      handler->EquipWeapon(0, index);
      rt.RunSeconds(1.5f);
    }
    return handler->Weapons[static_cast<size_t>(index)].WeaponObject.Get();
  }
};

struct WeaponCase {
  int index;
  const char* prefab;
  bool shakes;  // a ray that hits shakes the view; a projectile does not
};
void PrintTo(const WeaponCase& c, std::ostream* os) { *os << c.prefab; }
class ShippedWeapon : public ShippedPlayer, public ::testing::WithParamInterface<WeaponCase> {};

// Each weapon is held at the pose the prefab places it at, its recoil springs back to that pose,
// and a ray weapon's hit shakes the camera rig (which carries the main camera).
TEST_P(ShippedWeapon, RecoilReturnsToThePlacedPoseAndRayHitsShakeTheRig) {
  const WeaponCase& c = GetParam();
  engine::GameObject* authored = engine::AssetDatabase::Prefab(c.prefab);
  ASSERT_NE(authored, nullptr);
  const engine::Vector3 placed = authored->transform()->localPosition();
  const engine::Quaternion placedRot = authored->transform()->localRotation();

  engine::Transform* weapon = Draw(c.index);
  ASSERT_EQ(Korvane::gc_AmmoManager::Instance->_currentWeapon.Get(), weapon);
  auto* shooter = weapon->GetComponent<Korvane::WeaponShooter>();
  ASSERT_TRUE(shooter && shooter->shooterProperties.shakeCamera);
  EXPECT_LT((weapon->localPosition() - placed).magnitude(), 0.01f) << "held where the prefab places it";
  EXPECT_LT((shooter->recoilProperties.defPos - placed).magnitude(), 1e-4f) << "rest pose";

  Korvane::CameraController* rig = player->camController.Get();
  const Korvane::Shoot& shot = shooter->shooterProperties;
  const int before = shot.currentAmmo + shot.totalAmmo;
  float farthest = 0.0f, shake = 0.0f;
  player->Inputs.shootInput = true;
  for (int frame = 0; frame < 45; ++frame) {
    rt.Tick();
    farthest = std::max(farthest, (weapon->localPosition() - placed).magnitude());
    const engine::Quaternion look = engine::Quaternion::Euler(rig->currentXRot, rig->currentYRot, 0.0f);
    shake = std::max(shake, engine::Quaternion::Angle(rig->transform()->rotation(), look));
  }
  player->Inputs.shootInput = false;
  ASSERT_LT(shot.currentAmmo + shot.totalAmmo, before) << "it fired";
  rt.RunSeconds(1.0f);

  // The kick moves the weapon back by its recoil factor, never toward the holster pose.
  EXPECT_LT(farthest, shooter->recoilProperties.recoilPositionFactor + 0.02f);
  EXPECT_LT((weapon->localPosition() - placed).magnitude(), 0.01f) << "back at the placed pose";
  EXPECT_LT(engine::Quaternion::Angle(weapon->localRotation(), placedRot), 0.5f);
  if (c.shakes)
    EXPECT_GT(shake, 0.01f) << "the rig shakes on a hit";
  else
    EXPECT_LT(shake, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Prefab, ShippedWeapon,
                         ::testing::Values(WeaponCase{0, "prefabs/weapons/Pistol.json", true},
                                           WeaponCase{1, "prefabs/weapons/Rifle.json", true},
                                           WeaponCase{2, "prefabs/weapons/Launcher.json", false}));

// The knife comes fourth and owned from the start: E from the pistol (the guns between are not
// bought) draws it, the ammunition texts go, and a held trigger cuts a zombie in front with the
// knife's blood effect.
TEST_F(ShippedPlayer, TheKnifeIsOwnedFromTheStartAndCutsAZombieInFront) {
  engine::Transform* knife = handler->Weapons[3].WeaponObject.Get();
  ASSERT_TRUE(knife && knife->GetComponent<Korvane::WeaponMelee>());
  for (int i = 1; i <= 2; ++i) handler->Weapons[static_cast<size_t>(i)].isAvailable = false;
  ASSERT_TRUE(handler->Weapons[3].isAvailable);

  player->Inputs.usingMobileInputs = true;  // the test writes the input bools
  player->Inputs.nextWeaponInput = true;
  rt.Tick();
  player->Inputs.nextWeaponInput = false;
  rt.RunSeconds(1.5f);
  ASSERT_EQ(Korvane::gc_AmmoManager::Instance->_currentWeapon.Get(), knife);

  engine::GameObject* zombie = engine::GameObject::Create("Zombie");
  zombie->tag = "DravikZombie";
  zombie->layer = engine::LayerMask::NameToLayer("DravikZombie");
  auto* body = zombie->AddComponent<engine::SphereCollider>();
  body->center = {0, 1, 0};
  body->radius = 0.35f;
  zombie->transform()->SetPosition(player->transform()->position() + engine::Vector3(0, 0, 1.6f));
  auto* z = zombie->AddComponent<Dravik::DravikZombieStateManager>();
  rt.Tick();
  const int before = z->ZombieHealthStats.CurrentHealth;
  player->Inputs.shootInput = true;
  bool effect = false;
  for (int frame = 0; frame < 30 && !effect; ++frame) {
    rt.Tick();
    for (engine::Transform* child : zombie->transform()->children())
      effect = effect || child->GetComponent<engine::ParticleSystem>() != nullptr;
  }
  player->Inputs.shootInput = false;
  const Korvane::MeleeAttackProperties& attack = knife->GetComponent<Korvane::WeaponMelee>()->_MeleeAttack;
  const int taken = before - z->ZombieHealthStats.CurrentHealth;
  EXPECT_TRUE(effect);
  EXPECT_GT(taken, attack.minDamage);
  EXPECT_LE(taken, attack.maxDamage);
}

struct DeathCase {
  const char* name;
  bool dropped;    // the death throws the weapon in hand away
  bool midSwitch;  // the pistol is still holstering, the rifle not drawn yet
};
void PrintTo(const DeathCase& c, std::ostream* os) { *os << c.name; }
class DeathWithWeaponInHand : public ShippedPlayer, public ::testing::WithParamInterface<DeathCase> {};

// The death stops the rifle in hand, not the first weapon in the list: with the trigger still
// held it fires no more, dropped or not, also when the death comes in the middle of the switch.
TEST_P(DeathWithWeaponInHand, StopsTheFirearmInHand) {
  const DeathCase& c = GetParam();
  player->Health.deathKorvane.dismemberWeapon = c.dropped;
  engine::Transform* pistol = handler->Weapons[0].WeaponObject.Get();
  engine::Transform* rifle = handler->Weapons[1].WeaponObject.Get();
  if (c.midSwitch) {
    handler->EquipWeapon(0, 1);
    rt.RunSeconds(0.2f);
    ASSERT_FALSE(rifle->gameObject()->activeSelf());
  } else {
    Draw(1);
  }
  auto* shooter = rifle->GetComponent<Korvane::WeaponShooter>();
  const Korvane::Shoot& shot = shooter->shooterProperties;
  player->Inputs.shootInput = true;
  player->Health.OnDamage(1000);
  const int left = shot.currentAmmo + shot.totalAmmo;
  rt.RunSeconds(2.0f);
  EXPECT_FALSE(shooter->enabled());
  EXPECT_FALSE(rifle->GetComponent<Korvane::WeaponProceduralKorvane>()->enabled());
  EXPECT_EQ(shot.currentAmmo + shot.totalAmmo, left) << "no shot after the death";
  if (!c.midSwitch) {
    EXPECT_TRUE(pistol->GetComponent<Korvane::WeaponShooter>()->enabled()) << "the hidden pistol is left alone";
    EXPECT_EQ(rifle->gameObject()->activeSelf(), c.dropped);
  }
}

INSTANTIATE_TEST_SUITE_P(Prefab, DeathWithWeaponInHand,
                         ::testing::Values(DeathCase{"InHand", false, false}, DeathCase{"InHandDropped", true, false},
                                           DeathCase{"MidSwitch", false, true},
                                           DeathCase{"MidSwitchDropped", true, true}),
                         [](const ::testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fpstest
