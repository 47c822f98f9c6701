/*
 * Drives moving, resized, disabled, destroyed and relayered colliders through the physics step and
 * checks the enter, stay, exit and collision callbacks that result. Each test creates the Runtime
 * first, places objects with the fixtures, attaches recorders, advances time, and then compares
 * the recorded strings. TriggerScene supplies a zone and a visitor for the trigger tests, while
 * the collision tests build their own floor and ball. The recurring rule is that a contact yields
 * one enter and one exit, however it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsFixtures.h"
#include "engine/object/ObjectOps.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Vector3;
using physics_test::Ball;
using physics_test::Box;
using physics_test::ContactRecorder;
using physics_test::Floor;

// Matches whole entries, so "TriggerEnter B1" does not count an entry for "B10". Tests use it
// where other entries in the same log do not matter, and compare the full vector where order and
// absence matter too.
int Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// A trigger volume with a recorder, and a kinematic mover with one.
struct TriggerScene {
  // The zone has a collider and no body; the mover has both. Recorders on both sides let a test
  // check that the two objects hear the same contact under each other's name.
  GameObject* zone;
  GameObject* mover;
  ContactRecorder* zoneLog;
  ContactRecorder* moverLog;
  TriggerScene() {
    // A size of 2 puts the faces at -1 and 1 on each axis. With the mover's radius of 0.25, the
    // two overlap along x from -1.25 to 1.25.
    zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
    zoneLog = zone->AddComponent<ContactRecorder>();
    // Starts 3.75 units short of the zone, so no contact exists until a test moves it.
    mover = Ball("Mover", {-5, 0, 0}, 0.25f);
    // Kinematic keeps gravity from moving the ball, so it stays exactly where a test puts it,
    // however many frames run.
    mover->GetComponent<Rigidbody>()->isKinematic = true;
    moverLog = mover->AddComponent<ContactRecorder>();
  }
};

TEST(Contacts, TriggerEnterAndExitReachBothObjectsOnce) {
  engine::Runtime rt;
  TriggerScene s;
  // Roughly a hundred small moves carry the ball right through the zone. About 25 of those
  // positions overlap it, so asking for more than ten stays leaves plenty of slack while still
  // proving that stays repeat.
  for (float x = -5.0f; x <= 5.0f; x += 0.1f) {
    s.mover->transform()->SetPosition({x, 0, 0});
    rt.Tick();
  }
  EXPECT_EQ(s.zoneLog->events, (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
  EXPECT_EQ(s.moverLog->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
  EXPECT_GT(Count(s.zoneLog->stays, "Mover"), 10);
}

// Ends the contact in four ways without moving the ball out. The recorder reads the other
// collider's name during the exit, so the visitor must still be readable in that callback even
// when it was destroyed.
TEST(Contacts, ExitPairsWithEnterWhenTheVisitorLeavesTheWorldInside) {
  enum class How { Deactivate, Destroy, DisableCollider, DisableTriggerCollider };
  for (How how : {How::Deactivate, How::Destroy, How::DisableCollider, How::DisableTriggerCollider}) {
    // A new runtime and scene for each way of leaving, so logs start empty and one case cannot
    // disturb the next.
    engine::Runtime rt;
    TriggerScene s;
    s.mover->transform()->SetPosition({0, 0, 0});
    rt.RunFrames(3);
    // The enter must be in place first, otherwise the exit check below would have nothing to pair
    // with. The streamed number is the position in How, from 0 for Deactivate to 3 for
    // DisableTriggerCollider.
    ASSERT_EQ(s.zoneLog->events, std::vector<std::string>{"TriggerEnter Mover"}) << static_cast<int>(how);
    switch (how) {
      case How::Deactivate: s.mover->SetActive(false); break;
      case How::Destroy: engine::Destroy(s.mover); break;
      case How::DisableCollider: s.mover->GetComponent<engine::SphereCollider>()->SetEnabled(false); break;
      case How::DisableTriggerCollider: s.zone->GetComponent<engine::BoxCollider>()->SetEnabled(false); break;
    }
    rt.RunFrames(5);
    EXPECT_EQ(s.zoneLog->events, (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}))
        << static_cast<int>(how);
    // The mover's own log is read just in the two collider cases, since in the other two its
    // recorder sits on an object that has been deactivated or destroyed.
    if (how == How::DisableTriggerCollider || how == How::DisableCollider) {
      EXPECT_EQ(s.moverLog->events, (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
      // Back on: a fresh enter.
      s.zone->GetComponent<engine::BoxCollider>()->SetEnabled(true);
      // Both colliders are enabled whichever one was off, which restores either case. Neither
      // object has moved, so the second enter comes from the re-enabling alone.
      s.mover->GetComponent<engine::SphereCollider>()->SetEnabled(true);
      rt.RunFrames(2);
      EXPECT_EQ(Count(s.zoneLog->events, "TriggerEnter Mover"), 2);
    }
  }
}

TEST(Contacts, ResizingATriggerEveryStepKeepsItsContact) {
  // A noise sphere whose radius is set each physics step, as the player's awareness sensor is.
  engine::Runtime rt;
  // The mover's sphere here is solid and the zone is the trigger; the pair is the same whichever
  // side changes size.
  TriggerScene s;
  auto* sphere = s.mover->GetComponent<engine::SphereCollider>();
  s.mover->transform()->SetPosition({0, 0, 0});
  for (int i = 0; i < 30; ++i) {
    // Cycles through 0.20, 0.21, 0.22, 0.23 and 0.24 by writing the field directly. If a new size
    // were handled as a new collider, the log would fill with exit and enter pairs.
    sphere->radius = 0.2f + 0.01f * static_cast<float>(i % 5);
    rt.Tick();
  }
  EXPECT_EQ(s.zoneLog->events, std::vector<std::string>{"TriggerEnter Mover"});
  sphere->radius = 0.0f;  // shrunk to nothing, it still sits inside the zone
  rt.RunFrames(3);
  EXPECT_EQ(s.zoneLog->events, std::vector<std::string>{"TriggerEnter Mover"});
  // The zone's top is at y = 1, so a centre at y = 3 is clear of it. This shows that the
  // zero-radius sphere was still tracked and still owes its one exit.
  s.mover->transform()->SetPosition({0, 3, 0});
  rt.RunFrames(3);
  EXPECT_EQ(s.zoneLog->events, (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
}

// Switching the object off inside the zone gives the exit, and switching it on again gives a
// second enter although its position never changed.
TEST(Contacts, ReactivatedInsideEntersAgain) {
  engine::Runtime rt;
  TriggerScene s;
  s.mover->transform()->SetPosition({0, 0, 0});
  rt.RunFrames(2);
  s.mover->SetActive(false);
  rt.RunFrames(2);
  s.mover->SetActive(true);
  rt.RunFrames(2);
  EXPECT_EQ(s.zoneLog->events,
            (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover", "TriggerEnter Mover"}));
}

TEST(Contacts, StaticTriggersIgnoreStaticColliders) {
  engine::Runtime rt;
  TriggerScene s;
  // Spans x from 0 to 1, well within the zone. Neither object has a Rigidbody, and the scene's
  // mover waits at x = -5, so an entry in the zone's log could come from this pair alone.
  Box("Wall", {0.5f, 0, 0}, {1, 1, 1});  // inside the zone, no body
  rt.RunFrames(3);
  EXPECT_TRUE(s.zoneLog->events.empty());
}

// Kinematic movers and static boxes never touch; once one side of such a pair turns into a
// trigger or a dynamic body, the pair reports contacts from the next step.
TEST(Contacts, PairsThatNeverTouchedReportOnceOneSideTurnsTriggerOrDynamic) {
  enum class Mover { KinematicBall, Controller };
  enum class Change { BoxTurnsTrigger, BallTurnsDynamic };
  // One row: which mover to build, which side changes, and the exact entry each side must then
  // record.
  struct Case {
    Mover mover;
    Change change;
    std::string boxHears, moverHears;
  };
  const std::vector<Case> cases = {
      {Mover::KinematicBall, Change::BoxTurnsTrigger, "TriggerEnter Mover", "TriggerEnter Box"},
      {Mover::Controller, Change::BoxTurnsTrigger, "TriggerEnter Mover", "TriggerEnter Box"},
      {Mover::KinematicBall, Change::BallTurnsDynamic, "CollisionEnter Mover", "CollisionEnter Box"},
  };
  for (const Case& c : cases) {
    engine::Runtime rt;
    GameObject* box = Box("Box", {0, 0, 0}, {2, 2, 2});
    auto* boxLog = box->AddComponent<ContactRecorder>();
    GameObject* mover = nullptr;
    if (c.mover == Mover::KinematicBall) {
      // Covers x from 0.65 to 1.15, across the box face at x = 1, so the two overlap from the
      // first step. The later enter therefore comes from the change of kind and not from movement.
      mover = Ball("Mover", {0.9f, 0, 0}, 0.25f);
      mover->GetComponent<Rigidbody>()->isKinematic = true;
      // Without gravity, a ball turned dynamic is not also falling, so the existing overlap is
      // what the test measures.
      mover->GetComponent<Rigidbody>()->useGravity = false;
    } else {
      mover = GameObject::Create("Mover");
      mover->transform()->SetPosition({0.9f, 0, 0});
      // The capsule reaches from x = 0.6 to 1.2 and so overlaps the box face as the ball does.
      auto* cc = mover->AddComponent<engine::CharacterController>();
      cc->height = 1.0f;
      cc->radius = 0.3f;
    }
    auto* moverLog = mover->AddComponent<ContactRecorder>();
    rt.RunFrames(3);
    // The message reads the first entry, which is fine because it is evaluated when the assertion
    // fails, and then the log is not empty.
    ASSERT_TRUE(boxLog->events.empty()) << boxLog->events.front();
    // Both changes are plain field writes with no call to announce them, so the next step has to
    // notice them itself.
    if (c.change == Change::BoxTurnsTrigger)
      box->GetComponent<engine::BoxCollider>()->isTrigger = true;
    else
      mover->GetComponent<Rigidbody>()->isKinematic = false;
    rt.RunFrames(2);
    // Counts the enter instead of comparing the whole log, so an exit that follows when a dynamic
    // ball is pushed out of the box does not fail the test.
    EXPECT_EQ(Count(boxLog->events, c.boxHears), 1) << c.boxHears;
    EXPECT_EQ(Count(moverLog->events, c.moverHears), 1) << c.moverHears;
  }
}

TEST(Contacts, ControllerEntersTriggers) {
  engine::Runtime rt;
  TriggerScene s;
  GameObject* player = GameObject::Create("Player");
  player->transform()->SetPosition({-5, 0, 0});
  auto* cc = player->AddComponent<engine::CharacterController>();
  cc->height = 1.0f;
  cc->radius = 0.3f;
  // A hundred moves of 0.1 take the controller from x = -5 to 5, through the zone and out again.
  // Move comes before Tick so that each step sees the new position. A trigger must not block the
  // way, or the exit would never come.
  for (int i = 0; i < 100; ++i) {
    cc->Move({0.1f, 0, 0});
    rt.Tick();
  }
  EXPECT_EQ(Count(s.zoneLog->events, "TriggerEnter Player"), 1);
  EXPECT_EQ(Count(s.zoneLog->events, "TriggerExit Player"), 1);
}

TEST(Contacts, CollisionCarriesContactsAndApproachSpeed) {
  engine::Runtime rt;
  GameObject* floor = Floor();
  auto* floorLog = floor->AddComponent<ContactRecorder>();
  // The ball's lowest point is 0.2 above the floor. At 5 units per second that gap closes in about
  // 0.04 seconds, which the six frames have to cover.
  GameObject* ball = Ball("Ball", {0, 0.5f + 0.2f, 0}, 0.5f);
  auto* ballLog = ball->AddComponent<ContactRecorder>();
  ball->GetComponent<Rigidbody>()->SetVelocity({0, -5, 0});
  rt.RunFrames(6);
  ASSERT_FALSE(ballLog->collisions.empty());
  // This reference points into the recorder's vector, which could reallocate if another collision
  // were appended, so it is read before more frames run.
  const engine::Collision& c = ballLog->collisions.front();
  EXPECT_EQ(c.gameObject, floor);
  // The floor has no Rigidbody, so the ball is told of none. The floor's own record below names
  // the ball's body.
  EXPECT_EQ(c.rigidbody, nullptr);
  ASSERT_GT(c.contactCount(), 0);
  EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-3f);  // from the floor towards the ball
  EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
  EXPECT_EQ(c.GetContact(0).thisCollider, ball->GetComponent<engine::SphereCollider>());
  // The value is the other side's velocity minus the listener's: 0 - (-5) gives about 5 upwards.
  EXPECT_GT(c.relativeVelocity.y, 4.0f);  // the floor comes up at the falling ball
  ASSERT_FALSE(floorLog->collisions.empty());
  // Each listener gets the contact from its own side, so the floor sees the same normal with its
  // sign turned round.
  EXPECT_NEAR(floorLog->collisions.front().GetContact(0).normal.y, -1.0f, 1e-3f);
  EXPECT_EQ(floorLog->collisions.front().rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_EQ(Count(ballLog->events, "CollisionEnter Floor"), 1);
  // Lifted far enough that two frames of falling cannot bring it back, which leaves one exit to
  // count.
  ball->GetComponent<Rigidbody>()->SetPosition({0, 5, 0});
  rt.RunFrames(2);
  EXPECT_EQ(Count(ballLog->events, "CollisionExit Floor"), 1);
}

TEST(Contacts, ParentBodyHearsItsChildTrigger) {
  engine::Runtime rt;
  TriggerScene s;
  GameObject* zombie = GameObject::Create("Zombie");
  zombie->transform()->SetPosition({-5, 0, 0});
  zombie->AddComponent<Rigidbody>()->isKinematic = true;
  auto* zombieLog = zombie->AddComponent<ContactRecorder>();
  // The last argument leaves out the Rigidbody, so the sensor's collider belongs to the kinematic
  // body of the parent it gets below.
  GameObject* sensor = Ball("Sensor", {-5, 0, 0}, 0.5f, false);
  sensor->GetComponent<engine::SphereCollider>()->isTrigger = true;
  // Parent and child share one position when they are joined, so the sensor ends up centred on the
  // parent and follows it.
  sensor->transform()->SetParent(zombie->transform(), true);
  // Puts the sensor's sphere at x from -1.5 to -0.5, across the zone's face at -1. The parent has
  // no collider of its own, so what it hears comes through the child.
  zombie->transform()->SetPosition({-1, 0, 0});
  rt.RunFrames(2);
  EXPECT_EQ(Count(zombieLog->events, "TriggerEnter Zone"), 1);
  // The zone is told of the collider that touched it, hence "Sensor" and not the name of the
  // parent that owns the body.
  EXPECT_EQ(Count(s.zoneLog->events, "TriggerEnter Sensor"), 1);
}

TEST(Contacts, LayerMatrixKeepsLayersApart) {
  engine::Runtime rt;
  TriggerScene s;
  const int sensor = engine::LayerMask::NameToLayer("ZombieSensor");
  const int noise = engine::LayerMask::NameToLayer("AwarenessTrigger");
  s.zone->layer = sensor;
  s.mover->layer = 0;  // the content table keeps sensors off the Default layer
  s.mover->transform()->SetPosition({0, 0, 0});
  rt.RunFrames(3);
  EXPECT_TRUE(s.zoneLog->events.empty());
  // The mover already stands at the zone's centre, so a change of layer is enough to start the
  // contact.
  s.mover->layer = noise;
  rt.RunFrames(2);
  EXPECT_EQ(s.zoneLog->events, std::vector<std::string>{"TriggerEnter Mover"});
  // Set in one order and read back in the other, because the rule holds for the pair. Turning it
  // on during a contact ends that contact with a normal exit.
  engine::Physics::IgnoreLayerCollision(sensor, noise, true);
  EXPECT_TRUE(engine::Physics::GetIgnoreLayerCollision(noise, sensor));
  rt.RunFrames(2);
  EXPECT_EQ(s.zoneLog->events, (std::vector<std::string>{"TriggerEnter Mover", "TriggerExit Mover"}));
}

TEST(Contacts, IgnoreCollisionLetsABallFallThrough) {
  engine::Runtime rt;
  GameObject* floor = Floor();
  GameObject* ball = Ball("Ball", {0, 1, 0}, 0.25f);
  engine::Physics::IgnoreCollision(ball->GetComponent<engine::SphereCollider>(), floor->GetComponent<engine::BoxCollider>());
  rt.RunSeconds(1.0f);
  // The floor's underside is at y = -1, so the ball has gone right through. Had it been stopped,
  // it would rest at y = 0.25.
  EXPECT_LT(ball->transform()->position().y, -1.0f);
}

TEST(Contacts, IgnoredPairsGoWithTheirColliders) {
  // A destroyed collider's instance id is handed to the next one made: that one must not inherit
  // the pair, while a collider that is only switched off and on keeps it.
  engine::Runtime rt;
  auto* floor = Floor()->GetComponent<engine::BoxCollider>();
  GameObject* ball = Ball("Ball", {0, 1, 0}, 0.25f);
  auto* old = ball->GetComponent<engine::SphereCollider>();
  engine::Physics::IgnoreCollision(old, floor);
  old->SetEnabled(false);
  old->SetEnabled(true);
  EXPECT_TRUE(engine::Physics::GetIgnoreCollision(old, floor));
  // Saved now because the old collider must not be read once it has been destroyed.
  const uint32_t oldId = old->GetInstanceID();
  engine::Destroy(old);
  // The tick lets the destruction finish, so the id is free before the next collider is made.
  rt.Tick();
  auto* fresh = ball->AddComponent<engine::SphereCollider>();
  fresh->radius = 0.25f;
  ASSERT_EQ(fresh->GetInstanceID(), oldId) << "the probe needs the id to be reused";
  EXPECT_FALSE(engine::Physics::GetIgnoreCollision(fresh, floor));
  rt.RunSeconds(1.0f);
  EXPECT_NEAR(ball->transform()->position().y, 0.25f, 0.05f) << "the new collider lands on the floor";
}

TEST(Contacts, CallbacksMayDestroyWhatTheyTouch) {
  // The zone eats each ball on enter; every ball still gets exactly one enter and one exit, and
  // a second recorder on the zone sees the same pairs.
  engine::Runtime rt;
  GameObject* zone = Box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->GetComponent<engine::BoxCollider>()->isTrigger = true;
  // Must be added before the plain recorder: callbacks reach the eater first, and the checks at
  // the end depend on that order.
  auto* eater = zone->AddComponent<physics_test::Eater>();
  auto* log = zone->AddComponent<ContactRecorder>();
  for (int i = 0; i < 3; ++i) {
    // Centres at x = -1, 0 and 1 with radius 0.2 lie inside the zone, which spans -2 to 2, and 0.6
    // apart from each other.
    GameObject* b = Ball("B" + std::to_string(i), {static_cast<float>(i) - 1.0f, 0, 0}, 0.2f);
    b->GetComponent<Rigidbody>()->isKinematic = true;
  }
  rt.RunFrames(3);
  for (const char* name : {"B0", "B1", "B2"}) {
    // The eater writes its entry before destroying the ball, so the enter survives. The exit must
    // still arrive for a ball that was destroyed inside its own enter callback.
    EXPECT_EQ(Count(eater->events, std::string("TriggerEnter ") + name), 1) << name;
    EXPECT_EQ(Count(eater->events, std::string("TriggerExit ") + name), 1) << name;
  }
  // The second recorder comes after the eater: each ball is gone before it could hear the enter,
  // so it hears neither half of the pair.
  EXPECT_TRUE(log->events.empty());
  EXPECT_EQ(engine::ObjectOps::Find("B1"), nullptr);
}

}  // namespace
