#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/Events.h"
#include "game/enemies/Helicopter.h"

namespace helicoptertest {

class HelicopterTest : public ::testing::Test {
 public:
  HelicopterTest() { engine::Log::Clear(); }
  engine::Transform* Point(const engine::Vector3& at) {
    auto* go = engine::GameObject::Create("CheckPoint");
    go->transform()->SetPosition(at);
    return go->transform();
  }
  // A helicopter over the given checkpoints (seconds to fly to each), woken at once.
  Brannoc::Helicopter* Make(const std::vector<std::pair<engine::Vector3, float>>& route) {
    auto* go = engine::GameObject::Create("Helicopter");
    go->SetActive(false);
    auto* heli = go->AddComponent<Brannoc::Helicopter>();
    for (const auto& [at, seconds] : route) heli->points.push_back({Point(at), seconds});
    rotor = engine::GameObject::Create("Rotor");
    rotor->transform()->SetParent(go->transform(), false);
    heli->rotor = rotor->transform();
    heli->motorSound = go->AddComponent<engine::AudioSource>();
    go->SetActive(true);
    return heli;
  }
  engine::Vector3 At(const Brannoc::Helicopter* h) const { return h->transform()->position(); }

  std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
  engine::GameObject* rotor = nullptr;
};

TEST_F(HelicopterTest, FliesEachLegInItsTimeThenTurnsForTwoSecondsAndLoops) {
  Brannoc::Helicopter* heli = Make({{{0, 20, 0}, 4.0f}, {{30, 20, 0}, 3.0f}});
  EXPECT_EQ(At(heli), engine::Vector3(0, 20, 0));
  rt->RunSeconds(1.5f);  // half of the 3 s leg to the second point: in-out easing is at half
  EXPECT_NEAR(At(heli).x, 15.0f, 0.6f);
  rt->RunSeconds(1.6f);
  EXPECT_NEAR(At(heli).x, 30.0f, 0.01f);
  // The turn: the second point looks back at the first, so the nose comes round to -x.
  rt->RunSeconds(2.0f);
  EXPECT_NEAR(heli->transform()->forward().x, -1.0f, 0.02f);
  EXPECT_NEAR(At(heli).x, 30.0f, 0.3f);  // the way back has just begun
  rt->RunSeconds(4.0f);  // the 4 s leg back
  EXPECT_NEAR(At(heli).x, 0.0f, 0.05f);
}

TEST_F(HelicopterTest, RotorSpinsAndOneCheckpointIsAnErrorThatDoesNotMove) {
  Brannoc::Helicopter* heli = Make({{{5, 10, 5}, 2.0f}});
  EXPECT_EQ(engine::Log::Count("Helicopter: points count must be more than 1."), 1);
  const engine::Vector3 start = At(heli);
  rt->Tick(0.1f);
  // 440 degrees a second about its own up axis.
  EXPECT_NEAR(rotor->transform()->localEulerAngles().y, 44.0f, 0.5f);
  rt->RunSeconds(3.0f);
  EXPECT_EQ(At(heli), start);
  EXPECT_EQ(engine::Log::Count("points count"), 1);
}

TEST_F(HelicopterTest, MotorFollowsPauseAndResumeUntilDestroyed) {
  Brannoc::Helicopter* heli = Make({{{0, 20, 0}, 4.0f}, {{30, 20, 0}, 3.0f}});
  engine::AudioSource* motor = heli->motorSound.Get();
  motor->clip = engine::AudioClip::Create("motor", 44100, 1, 44100);
  motor->loop = true;
  motor->Play();
  Quillet::Core::Events::GamePaused.Call();
  EXPECT_FALSE(motor->isPlaying());
  Quillet::Core::Events::GameResumed.Call();
  EXPECT_TRUE(motor->isPlaying());
  const size_t subscribers = Quillet::Core::Events::GamePaused.SubscriberCount();
  engine::ObjectOps::DestroyImmediate(heli->gameObject());
  EXPECT_EQ(Quillet::Core::Events::GamePaused.SubscriberCount(), subscribers - 1);
}

}  // namespace helicoptertest
