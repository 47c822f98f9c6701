/*
 * Follows one zombie from waking to death and checks the components attached to it on the way. The
 * helper hands it a chase target, the minimap hangs an icon on it, and its death clears the
 * spawner reference and leaves an item behind. The steps share one world, so each starts where the
 * last ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ZombieFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/SpawnHelper.h"
#include "game/items/DropItems.h"
#include "game/items/gc_Minimap.h"

namespace zombietest {
namespace {

using Dravik::ZombieStates;
using engine::Vector3;
using Spawned = ZombieTest;

TEST_F(Spawned, ASpawnedZombieChasesItsTargetWearsAnIconAndDropsItsItemsWhenKilled) {
  Floor();
  Bake();
  auto* minimap = engine::GameObject::Create("Minimap")->AddComponent<Korvane::gc_Minimap>();
  auto* quad = engine::GameObject::Create("IconQuad");
  quad->AddComponent<engine::MeshRenderer>();
  quad->SetActive(false);
  minimap->minimapIconTemplate = quad;
  minimap->MinimapIcons = {{"DravikZombie", {1, 0, 0, 1}, 2.0f}, {"Player", {0, 1, 0, 1}, 1.0f}};
  engine::GameObject* goal = Target("Goal", "Untagged", {8, 0.3f, 8});
  auto* medkit = engine::GameObject::Create("Medkit");
  medkit->SetActive(false);

  // The helper and the drop list are filled before Wake, because the checks after it expect the
  // target and the icon without a frame in between.
  auto* z = Zombie({-8, 0, -8});
  auto* helper = z->gameObject()->AddComponent<Dravik::SpawnHelper>();
  helper->Target = goal->transform();
  helper->_waveSpawner = engine::GameObject::Create("Waves");
  auto* drops = z->gameObject()->AddComponent<Korvane::DropItems>();
  drops->_DropItems = {medkit};
  Wake(z);
  EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), goal->transform());
  engine::Transform* icon = z->transform()->Find("MinimapIcon");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->localPosition(), Vector3(0, 2, 0));
  EXPECT_EQ(icon->localScale(), Vector3(2, 2, 2));
  EXPECT_EQ(minimap->AllIcons.size(), 1u);

  Seconds(3.0f);
  EXPECT_EQ(z->currentZombieState, ZombieStates::Chasing);
  const Vector3 p = z->transform()->position();
  // Start and goal lie 16 m apart on both axes, about 22.6 m, so it must have closed more than 4
  // m.
  EXPECT_LT(std::hypot(p.x - 8.0f, p.z - 8.0f), 22.6f - 4.0f);  // well on its way

  z->ZombieHealthStats.onDamage(100);
  EXPECT_FALSE(helper->_waveSpawner);
  rt->Tick();
  engine::GameObject* drop = nullptr;
  // The drop is found by its name prefix, which the template shares and so must be skipped.
  for (engine::GameObject* go : z->gameObject()->scene()->AllObjects())
    if (go->name.rfind("Medkit", 0) == 0 && go != medkit) drop = go;
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->transform()->localScale(), Vector3::zero());  // hidden until the fade delay
  EXPECT_NEAR(drop->transform()->position().y, p.y + 1.0f, 0.2f);
  Seconds(0.5f + 0.3f);
  EXPECT_GT(drop->transform()->localScale().x, 0.9f);
}

}  // namespace
}  // namespace zombietest
