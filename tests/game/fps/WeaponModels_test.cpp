#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/LayerMask.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"

namespace fpstest {
namespace {

struct WeaponModelCase {
  const char* prefab;
  const char* hangsUnder;  // the child every part must move with; nullptr: a gun with a muzzle
};
void PrintTo(const WeaponModelCase& c, std::ostream* os) { *os << c.prefab; }
class ShippedWeaponModel : public ::testing::TestWithParam<WeaponModelCase> {
 protected:
  engine::Runtime rt;
};

// Only the weapon camera draws the weapon layer: a part on another layer would float in the
// world. A gun's shots and flash leave from its muzzle point, so the barrel's end is there; the
// knife's swing clips move its pivot, so every part of the knife hangs under it.
TEST_P(ShippedWeaponModel, EveryPartIsOnTheWeaponLayerAndEndsWhereTheWeaponActs) {
  const WeaponModelCase& c = GetParam();
  engine::GameObject* weapon = engine::AssetDatabase::Prefab(c.prefab);
  ASSERT_NE(weapon, nullptr);
  const engine::Transform* root = weapon->transform();
  const std::vector<engine::MeshRenderer*> parts = weapon->GetComponentsInChildren<engine::MeshRenderer>(true);
  ASSERT_GE(parts.size(), 10u) << "a model of parts, not a box";
  const engine::Transform* pivot = c.hangsUnder ? root->Find(c.hangsUnder) : nullptr;
  if (c.hangsUnder) {
    ASSERT_NE(pivot, nullptr);
  }

  const int weaponLayer = engine::LayerMask::NameToLayer("Weapon");
  float front = -1e9f;
  for (const engine::MeshRenderer* part : parts) {
    const std::string& name = part->gameObject()->name;
    EXPECT_EQ(part->gameObject()->layer, weaponLayer) << name;
    EXPECT_NE(part->sharedMaterial(), nullptr) << name;
    if (pivot) {
      EXPECT_TRUE(part->transform()->IsChildOf(pivot)) << name << " stays still in a swing";
    }
    front = std::max(front, root->InverseTransformPoint(part->bounds().max()).z);
  }
  if (pivot) return;

  const engine::Transform* muzzle = root->Find("Muzzle");
  ASSERT_NE(muzzle, nullptr);
  const engine::Vector3 at = muzzle->localPosition();
  EXPECT_NEAR(front, at.z, 0.015f) << "the barrel ends at the muzzle";
  // A centimetre behind the muzzle point is inside the barrel.
  const engine::Vector3 inside = root->TransformPoint(at - engine::Vector3{0, 0, 0.01f});
  EXPECT_TRUE(std::any_of(parts.begin(), parts.end(),
                          [&](const engine::MeshRenderer* p) { return p->bounds().Contains(inside); }))
      << "the muzzle is on the barrel's axis";
}

INSTANTIATE_TEST_SUITE_P(Prefab, ShippedWeaponModel,
                         ::testing::Values(WeaponModelCase{"prefabs/weapons/Pistol.json", nullptr},
                                           WeaponModelCase{"prefabs/weapons/Rifle.json", nullptr},
                                           WeaponModelCase{"prefabs/weapons/Launcher.json", nullptr},
                                           WeaponModelCase{"prefabs/weapons/HeavyMachineGun.json", nullptr},
                                           WeaponModelCase{"prefabs/weapons/SniperRifle.json", nullptr},
                                           WeaponModelCase{"prefabs/weapons/Knife.json", "Pivot"}));

}  // namespace
}  // namespace fpstest
