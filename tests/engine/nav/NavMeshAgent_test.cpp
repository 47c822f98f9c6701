/*
 * Runs navigation agents over small baked scenes and checks their route, speed, final place and
 * reported path state. Each test makes a Runtime first, then the scene and the agent, gives it
 * somewhere to go and steps frames by hand, with 60 frames to the second. The scenes are a floor
 * split by a wall, and two floors joined by a link. The final test adds a character controller and
 * a mover that follows a target.
 */
#include "engine/nav/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "NavFixtures.h"
#include "engine/nav/AICharacterMover.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::GameObject;
using engine::NavMeshAgent;
using engine::NavMeshPathStatus;
using engine::Vector3;
using nav_test::Geometry;
using nav_test::WallScene;

// The position is set before the component is added, so the agent already stands at its start when
// it looks for the mesh.
NavMeshAgent* Agent(const Vector3& at) {
  GameObject* go = GameObject::Create("Agent");
  go->transform()->SetPosition(at);
  return go->AddComponent<NavMeshAgent>();
}

// Inside the wall's footprint grown by the agent radius (minus a little tolerance).
bool InsideWall(const Vector3& p) { return std::fabs(p.x) < 6.3f && std::fabs(p.z) < 0.55f; }

TEST(NavMeshAgent, WalksRoundAnObstacleAndStopsWithinStoppingDistance) {
  engine::Runtime rt;
  WallScene s;
  NavMeshAgent* agent = Agent({0, 0, -3});
  agent->stoppingDistance = 0.5f;
  ASSERT_TRUE(agent->SetDestination({0, 0, 3}));
  EXPECT_FALSE(agent->pathPending());
  EXPECT_TRUE(agent->hasPath());
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // The straight line is only 6 m. Going round the wall end at x = 6.5 takes two legs of at least
  // 7.16 m, the root of 6.5² + 3², so more than 13 proves a detour.
  EXPECT_GT(agent->remainingDistance(), 13.0f);
  bool crossed = false;
  for (int i = 0; i < 60 * 12; ++i) {
    rt.Tick();
    // Checked on each frame because the final position would not show a cut through the wall. The
    // wall reaches 6 by 0.25 m from its centre; the radius 0.5 makes that 6.5 by 0.75, and
    // InsideWall allows 0.2 less on both axes.
    crossed |= InsideWall(agent->transform()->position());
  }
  EXPECT_FALSE(crossed);
  const Vector3 p = agent->transform()->position();
  // The goal takes the agent's own height, so the distance is purely horizontal.
  const float d = Vector3::Distance(p, {0, p.y, 3});
  EXPECT_LE(d, 0.5f + 0.05f);
  EXPECT_GT(d, 0.3f);  // it stopped on arrival at the stopping distance, not at the point
  EXPECT_LE(agent->remainingDistance(), 0.5f + 1e-3f);
  EXPECT_NEAR(agent->velocity().magnitude(), 0.0f, 1e-3f);
  // It faces where it was going.
  const Vector3 toGoal = (Vector3(0, p.y, 3) - p).normalized();
  // A dot product above 0.9 means within about 26 degrees of the goal's direction.
  EXPECT_GT(Vector3::Dot(agent->transform()->forward(), toGoal), 0.9f);
}

TEST(NavMeshAgent, MovesAtItsSpeedAndAccelerates) {
  engine::Runtime rt;
  WallScene s;
  // The line z = -6 runs clear of the wall, so the path is straight and no corner slows the agent.
  NavMeshAgent* agent = Agent({-8, 0, -6});
  agent->speed = 2.0f;
  agent->acceleration = 4.0f;
  agent->SetDestination({8, 0, -6});
  rt.Tick();
  // One frame at 4 m/s² adds 4/60, about 0.067 m/s. Full speed 2 takes half a second, so the 60
  // frames that follow are enough.
  EXPECT_NEAR(agent->velocity().magnitude(), 4.0f / 60.0f, 1e-3f);
  rt.RunFrames(60);
  EXPECT_NEAR(agent->velocity().magnitude(), 2.0f, 1e-3f);
  EXPECT_NEAR(agent->desiredVelocity().x, 2.0f, 1e-3f);
  // With no corner on the way, the point steered for is the destination itself.
  EXPECT_NEAR(agent->steeringTarget().x, 8.0f, 0.05f);
}

TEST(NavMeshAgent, DestinationOffTheMeshGoesToTheNearestReachablePoint) {
  engine::Runtime rt;
  // Baking waits until the island exists, so that both floors are in the mesh.
  WallScene s(false);
  Geometry("Island", {0, -0.5f, 30}, {6, 1, 6});
  s.surface->Bake();
  NavMeshAgent* agent = Agent({0, 0, 5});
  ASSERT_TRUE(agent->SetDestination({0, 0, 30}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
  rt.RunSeconds(6.0f);
  // The floor ends at z = 10 and the mesh stays the agent radius 0.5 inside it, which gives 9.5.
  // The island starts at z = 27, out of reach. The destination reads back as the point that can be
  // reached, not as the 30 asked for.
  EXPECT_NEAR(agent->transform()->position().z, 9.5f, 0.3f);
  EXPECT_NEAR(agent->destination().z, 9.5f, 0.3f);
}

TEST(NavMeshAgent, DisabledAgentStopsAndKeepsItsPlace) {
  engine::Runtime rt;
  WallScene s;
  NavMeshAgent* agent = Agent({-8, 0, -6});
  agent->SetDestination({8, 0, -6});
  rt.RunFrames(60);
  agent->SetEnabled(false);
  const Vector3 held = agent->transform()->position();
  // Shows that the agent had left its start at -8, so holding still afterwards means something.
  EXPECT_GT(held.x, -7.5f);
  rt.RunFrames(60);
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_FALSE(agent->hasPath());
  agent->SetEnabled(true);
  EXPECT_TRUE(agent->isOnNavMesh());
  EXPECT_NEAR(agent->transform()->position().x, held.x, 1e-3f);
}

TEST(NavMeshAgent, StoppedAgentHaltsAndResumes) {
  engine::Runtime rt;
  WallScene s;
  NavMeshAgent* agent = Agent({-8, 0, -6});
  agent->SetDestination({8, 0, -6});
  rt.RunFrames(60);
  agent->SetIsStopped(true);
  // Clearing the velocity as well leaves nothing to coast on, so the position can be compared
  // exactly.
  agent->SetVelocity(Vector3::zero());
  const Vector3 held = agent->transform()->position();
  rt.RunFrames(30);
  EXPECT_EQ(agent->transform()->position(), held);
  EXPECT_EQ(agent->desiredVelocity(), Vector3::zero());
  // Stopping keeps the path, unlike disabling, so the agent goes on without a new destination.
  EXPECT_TRUE(agent->hasPath());
  agent->SetIsStopped(false);
  rt.RunFrames(30);
  EXPECT_GT(agent->transform()->position().x, held.x + 0.5f);
}

TEST(NavMeshAgent, WarpAndResetPath) {
  engine::Runtime rt;
  WallScene s;
  NavMeshAgent* agent = Agent({-8, 0, -6});
  agent->SetDestination({8, 0, -6});
  EXPECT_TRUE(agent->Warp({5, 0, 5}));
  EXPECT_FALSE(agent->hasPath());
  EXPECT_NEAR(agent->transform()->position().x, 5.0f, 1e-3f);
  EXPECT_FALSE(agent->Warp({50, 0, 50}));  // no mesh there
  agent->SetDestination({5, 0, 8});
  // The path is dropped before a frame runs, so the agent stays at z = 5, where the successful
  // warp put it.
  agent->ResetPath();
  rt.RunFrames(30);
  EXPECT_NEAR(agent->transform()->position().z, 5.0f, 1e-3f);
  EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST(NavMeshAgent, SetDestinationOffAnyMeshFailsWithOneLogLine) {
  engine::Runtime rt;
  WallScene s;
  engine::Log::Clear();
  // 50 m above the floor there is no mesh to be placed on.
  NavMeshAgent* agent = Agent({0, 50, 0});
  EXPECT_FALSE(agent->isOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  EXPECT_FALSE(agent->SetDestination({1, 0, 1}));
  // Two failed calls share one line, so a caller that retries on each frame does not flood the
  // log.
  EXPECT_EQ(engine::Log::Count("can only be called on an active agent that has been placed on a NavMesh"), 1);
}

// Two floors with a 3 m gap bridged by a link, as a zombie jumps a trench.
struct GapScene {
  engine::OffMeshLink* link;
  GapScene() {
    Geometry("Near", {0, -0.5f, -5}, {10, 1, 7});   // z -8.5 .. -1.5
    Geometry("Far", {0, -0.5f, 5}, {10, 1, 7});     // z 1.5 .. 8.5
    GameObject* a = GameObject::Create("LinkStart");
    // The link ends lie 0.7 m inside the floor edges at -1.5 and 1.5, which leaves room for the
    // mesh to stop short of the edge.
    a->transform()->SetPosition({0, 0, -2.2f});
    GameObject* b = GameObject::Create("LinkEnd");
    b->transform()->SetPosition({0, 0, 2.2f});
    GameObject* holder = GameObject::Create("Link");
    link = holder->AddComponent<engine::OffMeshLink>();
    link->startTransform = a->transform();
    link->endTransform = b->transform();
    auto* surface = GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
    surface->settings.cellSize = 0.2f;
    surface->settings.cellHeight = 0.1f;
    surface->Bake();
  }
};

TEST(NavMeshAgent, StopsAtAnOffMeshLinkUntilGameCodeCompletesIt) {
  engine::Runtime rt;
  GapScene g;
  NavMeshAgent* agent = Agent({0, 0, -6});
  agent->autoTraverseOffMeshLink = false;
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
  // Ends early once the link is reached; the limit of 5 seconds keeps a stuck agent from looping
  // for ever.
  for (int i = 0; i < 60 * 5 && !agent->isOnOffMeshLink(); ++i) rt.Tick();
  ASSERT_TRUE(agent->isOnOffMeshLink());
  const engine::OffMeshLinkData data = agent->currentOffMeshLinkData();
  EXPECT_TRUE(data.valid);
  EXPECT_EQ(data.offMeshLink, g.link);
  EXPECT_NEAR(data.startPos.z, -2.2f, 0.3f);
  EXPECT_NEAR(data.endPos.z, 2.2f, 0.3f);
  rt.RunFrames(30);  // it waits
  EXPECT_TRUE(agent->isOnOffMeshLink());
  // The near floor ends at -1.5, so the agent has not started over the gap.
  EXPECT_LT(agent->transform()->position().z, -1.5f);
  // Game code carries it over, then hands it back.
  agent->transform()->SetPosition(data.endPos);
  // The agent is moved before the link is completed, so it walks on from the far side.
  agent->CompleteOffMeshLink();
  EXPECT_FALSE(agent->isOnOffMeshLink());
  rt.RunSeconds(4.0f);
  EXPECT_NEAR(agent->transform()->position().z, 6.0f, 0.05f);
}

TEST(NavMeshAgent, CrossesAnOffMeshLinkOnItsOwnWhenAllowed) {
  engine::Runtime rt;
  GapScene g;
  NavMeshAgent* agent = Agent({0, 0, -6});
  // autoTraverseOffMeshLink keeps its default here, which lets the agent cross by itself.
  ASSERT_TRUE(agent->SetDestination({0, 0, 6}));
  rt.RunSeconds(8.0f);
  EXPECT_NEAR(agent->transform()->position().z, 6.0f, 0.05f);
  // Switched off, the link is not a way across any more.
  g.link->activated = false;
  // A frame runs between switching the link off and asking for a new path, so the change can take
  // effect. With no other bridge the way back is only partial.
  rt.Tick();
  ASSERT_TRUE(agent->SetDestination({0, 0, -6}));
  EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathPartial);
}

TEST(AICharacterMover, FollowsItsTargetWithACharacterControllerAndReportsSpeed) {
  engine::Runtime rt;
  WallScene s;
  GameObject* target = GameObject::Create("Target");
  target->transform()->SetPosition({8, 0, 6});
  GameObject* enemy = GameObject::Create("Enemy");
  enemy->transform()->SetPosition({-8, 0.1f, -6});
  auto* cc = enemy->AddComponent<engine::CharacterController>();
  cc->center = {0, 1, 0};
  auto* agent = enemy->AddComponent<NavMeshAgent>();
  agent->stoppingDistance = 1.0f;
  auto* mover = enemy->AddComponent<engine::AICharacterMover>();
  mover->target = target->transform();
  std::vector<float> forward;
  // The writer is static and its lambda refers to local variables, so it has to be cleared before
  // they go out of scope.
  engine::AICharacterMover::SetAnimatorFloatWriter([&](GameObject& go, const std::string& name, float v) {
    if (&go == enemy && name == "Forward") forward.push_back(v);
  });
  rt.RunSeconds(2.0f);
  EXPECT_GT(mover->forwardAmount(), 0.9f);  // walking at the agent's speed
  // The agent does not move the transform itself here; the character controller does the walking
  // along its route.
  EXPECT_FALSE(agent->updatePosition);
  bool crossed = false;
  for (int i = 0; i < 60 * 10; ++i) {
    rt.Tick();
    crossed |= InsideWall(enemy->transform()->position());
  }
  engine::AICharacterMover::SetAnimatorFloatWriter(nullptr);
  EXPECT_FALSE(crossed);
  const Vector3 p = enemy->transform()->position();
  // Heights are set to 0 because only the ground distance matters. The limit is the stopping
  // distance 1.0 plus 0.2 of slack.
  EXPECT_LT(Vector3::Distance({p.x, 0, p.z}, {8, 0, 6}), 1.2f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(mover->forwardAmount(), 0.0f, 1e-3f);
  // back() on an empty vector is undefined, so the test stops here if the mover reported nothing.
  ASSERT_FALSE(forward.empty());
  EXPECT_NEAR(forward.back(), 0.0f, 1e-3f);
  // The target moves: the mover follows.
  target->transform()->SetPosition({8, 0, -6});
  // The mover is not told of the change and has to read the target's position again. At x = 8 the
  // way is clear of the wall end, a straight walk of about 12 m.
  rt.RunSeconds(8.0f);
  const Vector3 q = enemy->transform()->position();
  EXPECT_LT(Vector3::Distance({q.x, 0, q.z}, {8, 0, -6}), 1.2f);
}

}  // namespace
