/*
 * Runs small scenes through the physics engine and checks where bodies end up, how fast they move
 * and what joints hold. Each test builds its own engine::Runtime before it creates objects, then
 * sets up bodies and colliders on them. Results are read either straight after a call, for effects
 * that must not wait, or after RunFrames, RunSeconds or Tick has let physics steps run. A frame
 * lasts 1/60 s and a physics step 0.02 s, so one frame alone need not contain a step.
 */
#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsFixtures.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::ForceMode;
using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::Ball;
using physics_test::Box;
using physics_test::Floor;

TEST(Rigidbody, BallFallsAndComesToRestOnTheFloor) {
  engine::Runtime rt;
  Floor();
  GameObject* ball = Ball("Ball", {0, 3, 0}, 0.5f);
  auto* rb = ball->GetComponent<Rigidbody>();
  rt.RunFrames(12);  // 0.2 s of free fall: y = 3 - g t^2 / 2
  // The formula gives 3 - 0.196 = 2.804. The tolerance covers stepwise integration: ten 0.02 s
  // steps that update velocity before position fall about 0.216 m, some 0.02 m further than the
  // curve.
  EXPECT_NEAR(ball->transform()->position().y, 3.0f - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
  EXPECT_LT(rb->velocity().y, -1.5f);
  rt.RunSeconds(4.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb->velocity().magnitude(), 0.0f, 0.05f);
  EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-3f);
}

// The pusher's leading face starts 1 m short of the crate, so the first 20 or so ticks only close
// the gap and the rest do the pushing.
TEST(Rigidbody, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  engine::Runtime rt;
  Floor();
  GameObject* pusher = Box("Pusher", {-2, 0.5f, 0}, {1, 1, 1});
  auto* prb = pusher->AddComponent<Rigidbody>();
  prb->isKinematic = true;
  GameObject* crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
  crate->AddComponent<Rigidbody>();
  rt.RunFrames(10);
  for (int i = 0; i < 60; ++i) {
    // The last pass has i = 59, which puts the pusher at -2 + 2.95 = 0.95. Its face is then at
    // 1.45, so a crate that stayed in front has its centre near 1.95.
    pusher->transform()->SetPosition({-2.0f + 0.05f * static_cast<float>(i), 0.5f, 0});
    rt.Tick();
  }
  EXPECT_NEAR(pusher->transform()->position().x, 0.95f, 1e-4f);  // a kinematic body never moves on its own
  EXPECT_NEAR(pusher->transform()->position().y, 0.5f, 1e-4f);
  EXPECT_GT(crate->transform()->position().x, 1.3f);  // pushed ahead
}

TEST(Rigidbody, MovesAndTeleportsReachTheBodyAndItsTransform) {
  engine::Runtime rt;
  GameObject* lift = Box("Lift", {0, 0, 0}, {2, 0.2f, 2});
  auto* rb = lift->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  rb->MovePosition({0, 1, 0});
  EXPECT_EQ(lift->transform()->position(), Vector3::zero());  // it moves during the step
  // Two frames last 0.033 s, enough to guarantee one 0.02 s step. After a single frame the move
  // could still be pending.
  rt.RunFrames(2);
  EXPECT_NEAR(lift->transform()->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->position().y, 1.0f, 1e-5f);

  GameObject* ball = Ball("Ball", {5, 5, 0}, 0.5f);
  auto* body = ball->GetComponent<Rigidbody>();
  rt.RunFrames(6);
  body->SetPosition({5, 20, 0});  // a teleport: the transform follows at once
  EXPECT_EQ(ball->transform()->position(), Vector3(5, 20, 0));
  EXPECT_NEAR(body->position().y, 20.0f, 1e-4f);
  ball->transform()->SetPosition({5, 30, 0});  // moving the transform moves the body too
  rt.RunFrames(2);
  // A body that ignored the transform would still be near 20 and drag the ball back there. The
  // limit of 29 leaves a metre for falling during the two frames.
  EXPECT_GT(ball->transform()->position().y, 29.0f);
  body->Sleep();
  EXPECT_TRUE(body->IsSleeping());
  body->WakeUp();
  EXPECT_FALSE(body->IsSleeping());
}

// Each case starts from rest in a fresh runtime, and the velocity is read twice: right after
// AddForce and after exactly one step. This separates modes that wait for the step from those that
// don't, and modes that divide by mass from those that ignore it.
TEST(Rigidbody, ForceModesChangeVelocityAsDocumented) {
  // Mass 2, no gravity, one 0.02 s step: Force and Acceleration act over the step, Impulse and
  // VelocityChange at once.
  struct Case {
    ForceMode mode;
    float immediate;
    float afterStep;
  };
  // With a push of 10 and mass 2, Force gives 10 / 2 * 0.02 = 0.1 and Acceleration 10 * 0.02 =
  // 0.2, while Impulse gives 10 / 2 = 5 and VelocityChange the full 10.
  for (Case c : {Case{ForceMode::Force, 0.0f, 10.0f / 2.0f * 0.02f}, Case{ForceMode::Acceleration, 0.0f, 10.0f * 0.02f},
                 Case{ForceMode::Impulse, 5.0f, 5.0f}, Case{ForceMode::VelocityChange, 10.0f, 10.0f}}) {
    engine::Runtime rt;
    GameObject* go = Ball("Body", {0, 0, 0}, 0.5f);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->mass = 2.0f;
    rb->useGravity = false;
    rb->AddForce({10, 0, 0}, c.mode);
    EXPECT_NEAR(rb->velocity().x, c.immediate, 1e-4f) << static_cast<int>(c.mode);
    // Time left in the accumulator would add to the 0.02 s tick and could change how many steps it
    // runs. The expected values hold for one step only.
    rt.time().fixedAccumulator = 0.0f;
    rt.Tick(0.02f);
    EXPECT_NEAR(rb->velocity().x, c.afterStep, 1e-4f) << static_cast<int>(c.mode);
  }
}

// No frame runs here: VelocityChange acts at once, so the readings show the axis conversion alone.
// The yaw must already be set when the body is added, as nothing steps in between.
TEST(Rigidbody, RelativeForceAndTorqueUseTheBodyAxes) {
  engine::Runtime rt;
  GameObject* go = Box("Body", {0, 0, 0}, {1, 1, 1});
  go->transform()->SetEulerAngles({0, 90, 0});  // local forward is world +x
  auto* rb = go->AddComponent<Rigidbody>();
  rb->useGravity = false;
  rb->AddRelativeForce({0, 0, 3}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->velocity().x, 3.0f, 1e-4f);
  EXPECT_NEAR(rb->velocity().z, 0.0f, 1e-4f);
  // The yaw takes local z to world x, so a spin of 2 about local z reads as 2 about world x.
  rb->AddRelativeTorque({0, 0, 2}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb->angularVelocity().x, 2.0f, 1e-4f);
}

TEST(Rigidbody, ConstraintsFreezeWorldAxes) {
  engine::Runtime rt;
  GameObject* go = Ball("Body", {0, 5, 0}, 0.5f);
  auto* rb = go->GetComponent<Rigidbody>();
  rb->constraints = engine::RigidbodyConstraints::FreezePositionY | engine::RigidbodyConstraints::FreezeRotation;
  rb->AddForce({4, 0, 0}, ForceMode::VelocityChange);
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  rt.RunFrames(30);
  EXPECT_NEAR(go->transform()->position().y, 5.0f, 1e-4f);  // gravity cannot pull it down
  // 30 frames are 0.5 s, so 4 m/s along the free axis covers about 2 m. This shows that freezing y
  // leaves x alone.
  EXPECT_GT(go->transform()->position().x, 1.5f);
  EXPECT_NEAR(rb->angularVelocity().magnitude(), 0.0f, 1e-5f);
}

TEST(Rigidbody, ExplosionPushesAwayWithFalloffAndNothingPastTheRadius) {
  engine::Runtime rt;
  std::vector<Rigidbody*> bodies;
  // Unit spheres at increasing distance along +x from the blast at the origin, radius 10.
  for (float x : {2.0f, 5.0f, 8.0f, 12.0f}) {
    auto* rb = Ball("B" + std::to_string(static_cast<int>(x)), {x, 0, 0}, 0.5f)->GetComponent<Rigidbody>();
    rb->useGravity = false;
    bodies.push_back(rb);
  }
  // Velocities are read before any step, so the spheres are still where they were placed.
  for (auto* rb : bodies) rb->AddExplosionForce(20.0f, {0, 0, 0}, 10.0f, 0.0f, ForceMode::Impulse);
  // Impulse 20 * (1 - d / 10) at the nearest point, d = x - 0.5, along +x.
  for (size_t i = 0; i < 3; ++i) {
    const float x = bodies[i]->transform()->position().x;
    // Comparing velocity directly with impulse relies on the default mass being 1. For x = 2, d is
    // 1.5 and the result 17; x = 5 gives 11 and x = 8 gives 5. At x = 12 the nearest point is 11.5
    // away, past the radius, so that body is checked for exactly zero.
    EXPECT_NEAR(bodies[i]->velocity().x, 20.0f * (1.0f - (x - 0.5f) / 10.0f), 1e-3f) << x;
    EXPECT_NEAR(bodies[i]->velocity().y, 0.0f, 1e-4f);
  }
  EXPECT_GT(bodies[0]->velocity().x, bodies[1]->velocity().x);
  EXPECT_GT(bodies[1]->velocity().x, bodies[2]->velocity().x);
  EXPECT_EQ(bodies[3]->velocity(), Vector3::zero());

  // The upwards modifier lowers the apparent centre, so a body beside it is lifted.
  auto* side = Ball("Side", {0, 0, 3}, 0.5f)->GetComponent<Rigidbody>();
  side->useGravity = false;
  side->AddExplosionForce(10.0f, {0, 0, 0}, 0.0f, 2.0f, ForceMode::VelocityChange);
  EXPECT_GT(side->velocity().y, 1.0f);
  EXPECT_GT(side->velocity().z, 1.0f);
  // The lift only tilts the push: y and z share a total of 10 instead of y being added on top.
  EXPECT_NEAR(side->velocity().magnitude(), 10.0f, 1e-3f);  // radius 0: full force
}

// The body is added before its colliders exist, so it has to take in shapes parented to it later
// and update its centre of mass without waiting for a step.
TEST(Rigidbody, ChildCollidersFormOneBodyWithTheCentreOfMassBetweenThem) {
  engine::Runtime rt;
  Floor();
  GameObject* root = GameObject::Create("Dumbbell");
  root->transform()->SetPosition({0, 2, 0});
  auto* rb = root->AddComponent<Rigidbody>();
  for (float x : {-1.0f, 1.0f}) {
    GameObject* end = Ball("End", {x, 2, 0}, 0.25f, false);
    // Passing true keeps the world position. Were {x, 2, 0} read as an offset from the root at y =
    // 2, the ends would sit at y = 4 and the centre of mass check would fail.
    end->transform()->SetParent(root->transform(), true);
  }
  EXPECT_NEAR(rb->worldCenterOfMass().x, 0.0f, 1e-4f);
  EXPECT_NEAR(rb->worldCenterOfMass().y, 2.0f, 1e-4f);
  rt.RunSeconds(3.0f);
  // Both ends rest on the floor; the root (no collider of its own) sits between them.
  EXPECT_NEAR(root->transform()->position().y, 0.25f, 0.02f);
  auto ends = root->GetComponentsInChildren<engine::SphereCollider>();
  ASSERT_EQ(ends.size(), 2u);
  for (auto* e : ends) EXPECT_EQ(e->attachedRigidbody(), rb);
}

// Each bone is a body of its own under a root that has none. The bones stand 1 m apart in x and
// are 0.3 m wide, so they start clear of each other.
TEST(Rigidbody, RagdollPartsSwitchBetweenKinematicAndDynamic) {
  engine::Runtime rt;
  Floor();
  GameObject* root = GameObject::Create("Enemy");
  std::vector<Rigidbody*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject* bone = Box("Bone" + std::to_string(i), {static_cast<float>(i), 1.0f + 0.6f * static_cast<float>(i), 0},
                           {0.3f, 0.5f, 0.3f});
    bone->transform()->SetParent(root->transform(), true);
    auto* rb = bone->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    parts.push_back(rb);
  }
  rt.RunFrames(30);
  for (auto* rb : parts) EXPECT_GT(rb->transform()->position().y, 0.9f);  // held by the animation
  for (auto* rb : parts) {
    rb->isKinematic = false;
    rb->useGravity = true;
  }
  rt.RunSeconds(3.0f);
  // A bone's centre rests at 0.25 standing or 0.15 lying, both under 0.4. The highest starts at
  // 2.2 and lands in about 0.6 s, leaving the rest of the 3 s to settle.
  for (auto* rb : parts) EXPECT_LT(rb->transform()->position().y, 0.4f) << rb->name();
  for (auto* rb : parts) {
    rb->isKinematic = true;
    rb->useGravity = false;
  }
  const Vector3 held = parts[2]->transform()->position();
  rt.RunFrames(30);
  // Exact equality is intended: once kinematic again, a body must not drift by even a rounding
  // step.
  EXPECT_EQ(parts[2]->transform()->position(), held);
}

TEST(FixedJoint, StuckBodyRidesWithWhatItHit) {
  engine::Runtime rt;
  GameObject* target = Box("Target", {0, 0, 0}, {1, 1, 1});
  auto* trb = target->AddComponent<Rigidbody>();
  trb->isKinematic = true;
  // The ball's centre is at the box's half height plus its own radius, 0.5 + 0.2, so it starts
  // just touching the top.
  GameObject* item = Ball("Grenade", {0, 0.7f, 0}, 0.2f);
  auto* joint = item->AddComponent<engine::FixedJoint>();
  joint->connectedBody = trb;
  rt.RunFrames(5);
  EXPECT_TRUE(joint->isConnected());
  for (int i = 1; i <= 60; ++i) {
    target->transform()->SetPosition({0.05f * static_cast<float>(i), 0, 0});
    rt.Tick();
  }
  const Vector3 p = item->transform()->position();
  // The tolerance equals the target's travel in one tick, so the item may trail by one tick but no
  // lag may build up over the 3 m.
  EXPECT_NEAR(p.x, target->transform()->position().x, 0.05f);
  EXPECT_NEAR(p.y, 0.7f, 0.05f);  // gravity does not drag it off
}

// A ragdoll's limbs wait kinematic with their colliders off, jointed together; at death the
// colliders come on (moving each body's centre of mass) and the limbs fall. The joint holds the
// limbs as they stood then, not shifted by how far each centre moved.
TEST(FixedJoint, HoldsThePoseWhenTheBodiesCollidersComeOnLater) {
  engine::Runtime rt;
  Floor();
  auto limb = [](const std::string& name, const Vector3& at, const Vector3& centre) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = {0.2f, 0.5f, 0.2f};
    box->center = centre;
    // Disabled before the body is added, so the body and later the joint start out without this
    // shape's offset centre.
    box->SetEnabled(false);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    return rb;
  };
  Rigidbody* upper = limb("Upper", {0, 2.0f, 0}, {0, 0.25f, 0});
  Rigidbody* lower = limb("Lower", {0, 1.5f, 0}, {0, -0.25f, 0});
  // The limbs' origins are 0.5 apart, and that is the distance the joint has to keep.
  lower->gameObject()->AddComponent<engine::FixedJoint>()->connectedBody = upper;
  rt.RunFrames(5);
  // Both limbs switch over before the next frame runs. The centres then move 0.25 up and 0.25
  // down, so a joint that kept the old centre offsets would be wrong by 0.5, far outside the 0.03
  // allowed below.
  for (Rigidbody* rb : {upper, lower}) {
    rb->GetComponent<engine::BoxCollider>()->SetEnabled(true);
    rb->isKinematic = false;
  }
  rt.RunSeconds(2.0f);
  const Vector3 between = upper->transform()->position() - lower->transform()->position();
  EXPECT_NEAR(between.magnitude(), 0.5f, 0.03f);
  EXPECT_LT(upper->transform()->position().y, 1.0f) << "fallen";
}

TEST(FixedJoint, BreaksPastItsForceAndGoesAway) {
  engine::Runtime rt;
  GameObject* item = Ball("Hanging", {0, 1, 0}, 0.2f);
  item->GetComponent<Rigidbody>()->mass = 5.0f;
  auto* joint = item->AddComponent<engine::FixedJoint>();  // to the world
  // The weight is 5 * 9.81, about 49, so the joint is overloaded as soon as gravity pulls on it.
  joint->breakForce = 10.0f;                               // less than its weight
  // The Ref is taken while the joint exists, because it can be tested after the joint is destroyed
  // and the raw pointer can't.
  engine::Ref<engine::FixedJoint> ref(joint);
  rt.RunFrames(10);
  EXPECT_FALSE(ref);
  // Ten frames of free fall cover about 0.14 m, so 0.95 still passes if the joint holds for the
  // first few steps.
  EXPECT_LT(item->transform()->position().y, 0.95f);
}

}  // namespace
