#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ZombieFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/AssetDatabase.h"
#include "game/enemies/AudioTarget.h"
#include "game/fps/ThrowableItem.h"

namespace zombietest {
namespace {

using Dravik::ZombieStates;
using engine::Vector3;
using Attractor = ZombieTest;

// The shipped sound attractor, thrown behind a zombie that cannot see it: the noise it makes
// where it lands draws the zombie, which walks up to it.
TEST_F(Attractor, TheShippedAttractorDrawsAZombieToWhereItLanded) {
  Floor();
  Bake();
  auto* z = Zombie({0, 0, 0}, 180.0f);
  z->sightBehaviour.Range = 1.0f;
  Wake(z);
  Seconds(0.5f);
  ASSERT_NE(z->currentZombieState, ZombieStates::Chasing);

  engine::GameObject* prefab = engine::AssetDatabase::Prefab("prefabs/throwables/SoundAttractor.json");
  ASSERT_NE(prefab, nullptr);
  engine::GameObject* thrown = engine::Instantiate(prefab, {6, 1.5f, 4}, engine::Quaternion::identity());
  thrown->GetComponent<engine::Rigidbody>()->AddForce({1, 2, 0}, engine::ForceMode::VelocityChange);
  auto* item = thrown->GetComponent<Korvane::ThrowableItem>();
  Seconds(0.3f);
  EXPECT_FALSE(item->hasMadeSound) << "in the air it makes no noise";
  bool chased = false;
  for (int frame = 0; frame < 60 * 3 && !chased; ++frame) {
    rt->Tick();
    chased = z->currentZombieState == ZombieStates::Chasing;
  }
  ASSERT_TRUE(item->hasMadeSound);
  ASSERT_TRUE(chased);
  EXPECT_EQ(thrown->layer, 0) << "a landed item is on the Default layer";
  auto* noise = thrown->GetComponent<Dravik::AudioTarget>();
  ASSERT_NE(noise, nullptr);
  EXPECT_FLOAT_EQ(noise->AudioRange, item->affectRadius);
  EXPECT_TRUE(noise->clipToPlay);
  EXPECT_EQ(z->chaseBehaviour.targetPosition.Get(), thrown->transform());

  // It walks up to the item (and, chasing it still, nudges it along).
  float nearest = 1e9f;
  for (int frame = 0; frame < 60 * 6; ++frame) {
    rt->Tick();
    const Vector3 a = thrown->transform()->position();
    const Vector3 p = z->transform()->position();
    nearest = std::min(nearest, std::hypot(p.x - a.x, p.z - a.z));
  }
  EXPECT_LT(nearest, 1.0f);
  EXPECT_EQ(thrown->GetComponents<Dravik::AudioTarget>().size(), 1u) << "one noise per item";
}

}  // namespace
}  // namespace zombietest
