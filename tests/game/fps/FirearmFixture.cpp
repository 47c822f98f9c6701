/*
 * Builds the scene for tests of a held rifle: a weapon object under the camera with its shooter
 * and motion components, and an ammunition manager wired to two text objects. SetUp must run
 * before Load, because Load writes into the shooter and hands the weapon's transform to the
 * manager, both created there.
 */
#include "FirearmFixture.h"

#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"

namespace fpstest {

void FirearmTest::SetUp() {
  PlayerTest::SetUp();
  player->Inputs.usingMobileInputs = true;

  weapon = engine::GameObject::Create("Rifle");
  weapon->layer = 9;
  weapon->transform()->SetParent(camera, false);
  weapon->transform()->SetLocalPosition({0.2f, -0.2f, 0.5f});
  gun = weapon->AddComponent<Korvane::WeaponShooter>();
  gun->shooterProperties.shakeCamera = false;
  motion = weapon->AddComponent<Korvane::WeaponProceduralKorvane>();
  // Both sway positions repeat the local position set above; change all three together when moving
  // the rifle.
  motion->_weaponSway.defPos = {0.2f, -0.2f, 0.5f};
  motion->_weaponSway.newPos = {0.2f, -0.2f, 0.5f};

  engine::GameObject* hud = engine::GameObject::Create("AmmoHUD");
  ammo = hud->AddComponent<Korvane::gc_AmmoManager>();
  engine::GameObject* c = engine::GameObject::Create("CurrentAmmo");
  c->AddComponent<engine::RectTransform>();
  currentText = c->AddComponent<engine::Text>();
  engine::GameObject* t = engine::GameObject::Create("TotalAmmo");
  t->AddComponent<engine::RectTransform>();
  totalText = t->AddComponent<engine::Text>();
  ammo->currentWeaponCurrentAmmoText = currentText;
  ammo->currentWeaponTotalAmmoText = totalText;
  Settle();
}

void FirearmTest::Load(int current, int capacity, int reserve) {
  gun->shooterProperties.currentAmmo = current;
  gun->shooterProperties.ammoCapacity = capacity;
  gun->shooterProperties.totalAmmo = reserve;
  // Comes after the three counts are written, so the manager is initialised with a weapon that
  // already holds them.
  ammo->Initialize(weapon->transform(), nullptr);
}

void FirearmTest::Steps(int n) {
  for (int i = 0; i < n; ++i) rt.Tick(engine::Time::fixedDeltaTime());
}

engine::RaycastHit FirearmTest::HitOn(engine::Transform* target) {
  engine::RaycastHit hit;
  hit.transform = target;
  hit.point = target->position();
  hit.normal = {0, 0, -1};
  return hit;
}

}  // namespace fpstest
