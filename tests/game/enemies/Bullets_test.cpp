/*
 * Shoots bullets at walls, a player's sensor and a loose crate, then checks where they ended, what
 * they left and what they changed. Each test readies a switched-off template, sends off an active
 * copy and steps the runtime long enough for the flight, worked out from distance over speed. The
 * tests that loop over a table make a new world for each case and empty the shared hit list
 * themselves, since a new world does not touch it.
 */
#include <gtest/gtest.h>

#include "BulletFixture.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Time.h"
#include "game/enemies/PlayerBullet.h"

namespace bullettest {
namespace {

using engine::Vector3;

TEST_F(BulletTest, FastBulletsHitAThinWallInTheFrameTheyWouldPassIt) {
  struct Case {
    float speed, frameTime;
  };
  // 200 m/s at 30 frames a second covers 6.7 m a frame against a wall 5 cm thick.
  const Case cases[] = {{100, 1 / 60.0f}, {200, 1 / 60.0f}, {200, 1 / 30.0f}, {400, 1 / 20.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.speed << " m/s, frame " << c.frameTime << " s");
    Fresh();
    ProbeBullet::Hits().clear();
    Wall({0, 1, 20}, {4, 4, 0.05f});
    ProbeBullet* bullet = Launch(Template<ProbeBullet>(c.speed), {0, 1, 0});
    // The Ref turns false once the object is destroyed, which is how the loop sees the bullet's
    // end.
    engine::Ref<engine::GameObject> flying = bullet->gameObject();
    rt->Tick(c.frameTime);
    const float start = engine::Time::time();
    int frames = 0;
    // The cap stops a bullet that flies on: 200 frames of 1/60 s are 3.3 s, short of its 5 s life.
    // At 1/30 and 1/20 s a bullet that missed would die of age first, and the hit count below
    // catches that.
    while (flying && frames < 200) {
      rt->Tick(c.frameTime);
      ++frames;
    }
    ASSERT_FALSE(flying) << "the bullet went through or never ended";
    ASSERT_EQ(ProbeBullet::Hits().size(), 1u);
    const ProbeBullet::Hit& hit = ProbeBullet::Hits()[0];
    EXPECT_EQ(hit.object, "Wall");
    EXPECT_NEAR(hit.point.z, 20.0f - 0.025f, 1e-3f);
    EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
    // Hit in the first frame whose step reaches the wall.
    const float due = (20.0f - 0.025f) / c.speed;
    // At 100 m/s, due is 19.975 / 100 = 0.19975 s, reached in the twelfth frame of 1/60 s (0.2 s);
    // about one frame of slack is allowed.
    EXPECT_NEAR(static_cast<float>(frames) * c.frameTime, due, c.frameTime + 1e-4f) << "started at " << start;
  }
}

TEST_F(BulletTest, FlightIsAStraightLineThatStandsStillWithTime) {
  ProbeBullet* original = Template<ProbeBullet>(50.0f);
  original->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // along +x
  ProbeBullet* bullet = engine::Instantiate(original, {0, 2, 0}, engine::Quaternion::Euler(0, 90, 0));
  bullet->gameObject()->SetActive(true);
  engine::Transform* t = bullet->transform();
  rt->RunSeconds(0.5f);
  EXPECT_NEAR(t->position().x, 25.0f, 50.0f / 60.0f + 1e-3f);
  EXPECT_FLOAT_EQ(t->position().y, 2.0f);
  EXPECT_NEAR(t->position().z, 0.0f, 1e-5f);
  EXPECT_EQ(t->position(), bullet->GetNextPosition());

  engine::Time::SetTimeScale(0.0f);
  const Vector3 held = t->position();
  rt->RunSeconds(1.0f);
  EXPECT_EQ(t->position(), held);

  engine::Time::SetTimeScale(1.0f);
  engine::Ref<engine::GameObject> flying = bullet->gameObject();
  // 0.5 s before the pause and 4.4 s now make 4.9 s, just inside the life; the 0.2 s after that
  // pass it at 5.1 s.
  rt->RunSeconds(4.4f);  // lifeTime 5 s of game time; the paused second does not count
  EXPECT_TRUE(flying);
  rt->RunSeconds(0.2f);
  EXPECT_FALSE(flying);
  EXPECT_TRUE(ProbeBullet::Hits().empty());
}

TEST_F(BulletTest, DecalsSitOnTheHitFaceAlongItsNormalAndKeepTheirSize) {
  // A wall stretched by its transform, seen from the side: the hit face looks along -x.
  engine::GameObject* wall = Wall({10, 1, 0}, {1, 1, 1}, "Concrete (Instance)");
  // The unit box becomes 0.05 m thick, so the face the bullet meets is at x = 10 - 0.025 = 9.975.
  wall->transform()->SetLocalScale({0.05f, 4, 12});
  ProbeBullet* original = Template<ProbeBullet>(200.0f);
  original->decals = Decals({"Concrete"});
  ProbeBullet* bullet = engine::Instantiate(original, {0, 1.5f, 0.5f}, engine::Quaternion::Euler(0, 90, 0));
  bullet->gameObject()->SetActive(true);
  rt->RunSeconds(0.2f);

  engine::GameObject* decal = engine::ObjectOps::Find("Hole Concrete(Clone)");
  ASSERT_NE(decal, nullptr);
  EXPECT_EQ(decal->transform()->parent(), wall->transform());
  const Vector3 p = decal->transform()->position();
  EXPECT_NEAR(p.x, 10.0f - 0.025f, 1e-3f);
  EXPECT_NEAR(p.y, 1.5f, 1e-3f);
  EXPECT_NEAR(p.z, 0.5f, 1e-3f);
  const Vector3 up = decal->transform()->up();
  EXPECT_NEAR(up.x, -1.0f, 1e-4f);
  // World lengths of the decal's own axes.
  auto length = [&](const Vector3& axis) { return decal->transform()->TransformVector(axis).magnitude(); };
  // The decal is a child of the wall scaled by 0.05, 4 and 12. Left uncorrected, its 0.06 sides
  // would measure from 0.24 to 0.72 and its thickness 0.0001.
  EXPECT_NEAR(length({1, 0, 0}), 0.06f, 1e-4f) << "a stretched wall must not stretch its decals";
  EXPECT_NEAR(length({0, 1, 0}), 0.002f, 1e-5f);
  EXPECT_NEAR(length({0, 0, 1}), 0.06f, 1e-4f);

  // The hit came about 0.05 s into the first 0.2 s, so the decal is about 7.15 s old after this
  // step and 7.75 s old after the next, either side of 7.5.
  rt->RunSeconds(7.0f);
  EXPECT_EQ(Count("Hole Concrete(Clone)"), 1);
  rt->RunSeconds(0.6f);
  EXPECT_EQ(Count("Hole Concrete(Clone)"), 0) << "a plain decal lives destroyTime (7.5 s)";
}

TEST_F(BulletTest, EveryPropertyWhoseMaterialTheSurfaceNamesLeavesItsDecals) {
  struct Case {
    std::string surface;
    int concrete, metal, wood;
  };
  // A property applies when its name occurs within the surface's: MetalConcrete holds both
  // Concrete and Metal and gets two decals, one from each.
  const Case cases[] = {{"Concrete", 1, 0, 0}, {"MetalConcrete", 1, 1, 0}, {"Glass", 0, 0, 0}, {"", 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("surface \"" + c.surface + "\"");
    Fresh();
    Wall({0, 1, 10}, {4, 4, 0.2f}, c.surface);
    ProbeBullet* original = Template<ProbeBullet>(100.0f);
    original->decals = Decals({"Concrete", "Metal", "Wood"});
    Launch(original, {0, 1, 0});
    rt->RunSeconds(0.3f);
    EXPECT_EQ(ProbeBullet::Hits().size(), 1u);
    EXPECT_EQ(Count("Hole Concrete(Clone)"), c.concrete);
    EXPECT_EQ(Count("Hole Metal(Clone)"), c.metal);
    EXPECT_EQ(Count("Hole Wood(Clone)"), c.wood);
    ProbeBullet::Hits().clear();
  }
}

TEST_F(BulletTest, ADecalWithAParticleEffectLivesAsLongAsTheEffect) {
  Wall({0, 1, 10}, {4, 4, 0.2f}, "Metal");
  ProbeBullet* original = Template<ProbeBullet>(100.0f);
  original->decals = Decals({"Metal"});
  engine::GameObject* spark = engine::GameObject::Create("Spark");
  spark->transform()->SetPosition({0, -100, 0});
  spark->AddComponent<engine::ParticleSystem>()->main.duration = 0.5f;
  original->decals->decalProperties[0].decalTemplates.emplace_back(spark);
  Launch(original, {0, 1, 0});
  rt->RunSeconds(0.2f);
  EXPECT_EQ(Count("Spark(Clone)"), 1);
  EXPECT_EQ(Count("Hole Metal(Clone)"), 1);
  // The bullet needs 0.1 s for its 9.9 m, so the effect would be about 0.6 s old after this, past
  // its 0.5 s, while the plain hole has seconds left.
  rt->RunSeconds(0.5f);
  EXPECT_EQ(Count("Spark(Clone)"), 0);
  EXPECT_EQ(Count("Hole Metal(Clone)"), 1);
}

TEST_F(BulletTest, EnemyBulletOnThePlayersSensorDealsFiveWhateverItsDamage) {
  Korvane::KorvaneFPSController* player = Player({0, 0, 10});
  engine::GameObject* sensor = engine::GameObject::Create("BulletSensor");
  sensor->layer = 9;  // a layer that touches nothing, so only casts find it
  sensor->transform()->SetParent(player->transform(), false);
  auto* sphere = sensor->AddComponent<engine::SphereCollider>();
  sphere->center = {0, 1, 0};
  sphere->radius = 0.6f;
  sphere->isTrigger = true;
  // Added through its TypeInfo because the type behind the name is settled at run time.
  sensor->AddComponent(BulletDetectorType());
  rt->RunFrames(3);
  const int before = player->Health.currentHealth;
  ASSERT_GT(before, 5);

  Brannoc::EnemyBullet* original = Template<Brannoc::EnemyBullet>(150.0f);
  original->damage = 40.0f;
  original->KFPSC = player;
  original->hitLayers = (1 << 9) | (1 << 0);  // the sensor's layer and walls, not the capsule's
  engine::Ref<engine::GameObject> flying = Launch(original, {0, 1, 0})->gameObject();
  rt->RunSeconds(0.2f);
  EXPECT_FALSE(flying);
  EXPECT_EQ(player->Health.currentHealth, before - 5);

  // A wall is no player.
  Wall({3, 1, 10}, {1, 3, 1});
  // The template still names the player in KFPSC, so unchanged health shows that what was hit
  // decides, not that link.
  Launch(original, {3, 1, 0});
  rt->RunSeconds(0.2f);
  EXPECT_EQ(player->Health.currentHealth, before - 5);
}

TEST_F(BulletTest, PlayerBulletPushesTheBodyItHits) {
  engine::GameObject* crate = Wall({0, 1, 8}, {1, 1, 1});
  auto* body = crate->AddComponent<engine::Rigidbody>();
  // Without gravity the crate stays at the height of the shot, and the speed measured comes from
  // the hit.
  body->useGravity = false;
  rt->RunFrames(2);
  Launch(Template<Brannoc::PlayerBullet>(100.0f), {0, 1.2f, 0});
  rt->RunSeconds(0.2f);
  EXPECT_GT(body->velocity().z, 0.1f);
  EXPECT_NEAR(body->velocity().x, 0.0f, 1e-3f);
}

}  // namespace
}  // namespace bullettest
