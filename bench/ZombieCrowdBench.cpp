// Zombies chasing the player through a Hangar-sized space (60 x 60 m with a few crates): every
// zombie has its agent, animator, sight and attack searches, hunger and the sensor that hears the
// player's noise sphere. The player runs round the middle while firing (a 10 m noise
// sphere). One frame is one Runtime::Tick at a fixed 1/60 s; 600 timed frames after 120.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/io/AppData.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationStatic.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "game/enemies/DravikZombieStateManager.h"
#include "game/fps/KorvaneFPSController.h"
#include "game/fps/gc_StateManager.h"

namespace zombiecrowd {

using engine::Vector3;

// One parsed copy drives all zombies of a run. The states carry lengths and root motion velocities
// instead of clips: Vertical at 1 moves at 1 m/s and at 2 moves at 3 m/s. Attack, Turn and Hit
// return to Locomotion at their end, whereas Dead has no transition of its own.
const char* kController = R"({
  "parameters": [
    {"name": "Vertical", "type": "float"}, {"name": "idleAnimation", "type": "float"},
    {"name": "LocomotionMirror", "type": "bool"}, {"name": "DeathMirror", "type": "bool"},
    {"name": "AttackMirror", "type": "bool"}, {"name": "isAttacking", "type": "bool"},
    {"name": "DisableMotion", "type": "bool"}, {"name": "ZombieIsTurning", "type": "bool"},
    {"name": "Eating", "type": "bool"},
    {"name": "ZombieTurn", "type": "int"}, {"name": "HitID", "type": "int"}, {"name": "DeathID", "type": "int"},
    {"name": "Attack", "type": "trigger"}, {"name": "HitReaction", "type": "trigger"}, {"name": "Death", "type": "trigger"}
  ],
  "layers": [{
    "name": "Base Layer", "ikPass": true, "defaultState": "Locomotion",
    "states": [
      {"name": "Locomotion", "loop": true,
       "blendTree": {"parameter": "Vertical", "children": [
         {"threshold": 0, "length": 1, "rootMotion": {"velocity": [0, 0, 0]}},
         {"threshold": 1, "length": 1, "rootMotion": {"velocity": [0, 0, 1]}},
         {"threshold": 2, "length": 1, "rootMotion": {"velocity": [0, 0, 3]}}]},
       "transitions": [
         {"to": "Attack", "conditions": [{"parameter": "Attack"}]},
         {"to": "Turn", "conditions": [{"parameter": "ZombieTurn", "mode": "NotEqual", "threshold": 0}]}]},
      {"name": "Attack", "length": 1, "loop": false,
       "behaviours": [{"type": "ZombieAttack", "attackStartTime": 0.3, "attackEndTime": 0.6}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Turn", "length": 0.5, "loop": false, "behaviours": [{"type": "ZombieTurnOnSpot"}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Hit", "length": 0.5, "loop": false,
       "behaviours": [{"type": "ToggleZombieMotion", "disableMotionWhileHit": true}],
       "transitions": [{"to": "Locomotion", "exitTime": 1.0}]},
      {"name": "Dead", "length": 3, "loop": false}
    ],
    "anyState": [
      {"to": "Hit", "conditions": [{"parameter": "HitReaction"}], "canTransitionToSelf": true},
      {"to": "Dead", "conditions": [{"parameter": "Death"}]}]
  }]
})";

// Runs the player round a 20 m circle at 4 m/s, faster than the zombies walk.
class Circler : public engine::Behaviour {
  ENGINE_COMPONENT(Circler, engine::Behaviour)

 public:
  // Must be set before the first FixedUpdate, which uses it unchecked; Run assigns it as soon as
  // the component is added.
  engine::CharacterController* cc = nullptr;
  void FixedUpdate() override {
    // Speed over radius gives the angular speed: 4 / 20 = 0.2 rad/s, so a full lap takes about 31
    // s. The roughly 12 s of a run cover about 2.4 rad, less than half the circle.
    const float t = engine::Time::time() * (4.0f / 20.0f);
    const Vector3 want(20.0f * std::cos(t), transform()->position().y, 20.0f * std::sin(t));
    // The step goes from the actual position to the point due now, so a move cut short by a
    // collision is made up in later steps instead of adding up as drift.
    Vector3 step = want - transform()->position();
    // The target copies the current height, which would leave no vertical movement. The small
    // downward push holds the controller against the floor.
    step.y = -0.05f;
    cc->Move(step);
  }
};

// Makes a static obstacle that the bake can see. Boxes have to be created before
// NavMeshSurface::Bake is called to shape the mesh.
engine::GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size, int layer) {
  auto* go = engine::GameObject::Create(name);
  go->layer = layer;
  go->transform()->SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->size = size;
  go->AddComponent<engine::NavigationStatic>();
  return go;
}

// A run that stops early returns with ok still false and the times at zero, so callers check ok
// before using the numbers.
struct Result {
  double meanMs = 0, medianMs = 0;
  int chasing = 0, attacking = 0;
  bool ok = false;
};

// Builds a fresh world for n zombies, warms it up, times 600 ticks and returns the figures. The
// inner block ends the runtime before the data root is reset and the directory removed.
Result Run(int n) {
  Result r;
  const auto dir = std::filesystem::temp_directory_path() / "shooter-bench-zombies";
  std::filesystem::create_directories(dir);
  engine::AppData::SetRoot(dir);
  {
    engine::Runtime rt;
    engine::Log::SetMemoryLimit(1000);
    std::string error;
    auto controller = engine::AnimatorController::Parse(nlohmann::json::parse(kController), "bench zombie", error);
    if (!controller) {
      std::fprintf(stderr, "zombie controller: %s\n", error.c_str());
      return r;
    }
    // These are layer indices: objects take them as they are, masks need them shifted, so the
    // player's mask is 1 << 8 = 256.
    constexpr int kObstacle = 16, kPlayer = 8, kZombie = 10;
    // A box 1 m high centred at -0.5 puts the walking surface at y = 0. The crates, 2 m high and
    // centred at 1, stand on it.
    Box("Floor", {0, -0.5f, 0}, {60, 1, 60}, 0);
    const Vector3 crates[] = {{-12, 1, -8}, {10, 1, 12}, {-6, 1, 16}, {18, 1, -14}, {0, 1, -20}, {-20, 1, 4}};
    for (const Vector3& c : crates) Box("Crate", c, {3, 2, 3}, kObstacle);
    auto* surface = engine::GameObject::Create("Navigation")->AddComponent<engine::NavMeshSurface>();
    // Equal to the radius given to each agent below, so the mesh keeps its edges as far from the
    // crates as an agent needs.
    surface->settings.agentRadius = 0.4f;
    surface->settings.cellSize = 0.2f;
    surface->settings.cellHeight = 0.1f;
    if (!surface->Bake()) return r;

    auto* player = engine::GameObject::Create("Player");
    player->tag = "Player";
    player->layer = kPlayer;
    // The point of Circler's path at time zero, so the first step is not a jump across the floor.
    player->transform()->SetPosition({20, 0.05f, 0});
    auto* cc = player->AddComponent<engine::CharacterController>();
    cc->center = {0, 1, 0};
    auto* fps = player->AddComponent<Korvane::KorvaneFPSController>();
    // Circler moves this same CharacterController, so the player's own movement is locked to leave
    // one driver.
    fps->lockMovement = true;
    fps->Health.Health = 1 << 30;  // stays alive for the whole run
    player->AddComponent<Circler>()->cc = cc;
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetParent(player->transform(), false);
    cam->transform()->SetLocalPosition({0, 1.6f, 0});
    cam->AddComponent<engine::Camera>();
    auto* states = engine::GameObject::Create("States")->AddComponent<Korvane::gc_StateManager>();

    std::vector<Dravik::DravikZombieStateManager*> zombies;
    // The smallest square grid that holds n: 20 gives a side of 5, 100 gives 10, and 500 gives 23.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    for (int i = 0; i < n; ++i) {
      // Spreads the grid over -27 to 27, inside the floor's edge at 30. With n = 20, zombie 7 is
      // in column 2, row 1, so x = -27 + 54 * 2 / 4 = 0 and z = -27 + 54 / 4 = -13.5. The max
      // avoids dividing by zero when n is 1.
      const float x = -27.0f + 54.0f * static_cast<float>(i % side) / static_cast<float>(std::max(1, side - 1));
      const float z = -27.0f + 54.0f * static_cast<float>(i / side) / static_cast<float>(std::max(1, side - 1));
      auto* go = engine::GameObject::Create("Zombie");
      // Kept inactive until its components and fields are complete, so nothing starts with default
      // masks, a missing controller or no target.
      go->SetActive(false);
      go->layer = kZombie;
      go->transform()->SetPosition({x, 0, z});
      auto* body = go->AddComponent<engine::Rigidbody>();
      // Kinematic and without gravity, so forces do not move the body.
      body->isKinematic = true;
      body->useGravity = false;
      auto* capsule = go->AddComponent<engine::CapsuleCollider>();
      capsule->center = {0, 0.9f, 0};
      capsule->radius = 0.35f;
      capsule->height = 1.8f;
      auto* agent = go->AddComponent<engine::NavMeshAgent>();
      agent->radius = 0.4f;
      agent->stoppingDistance = 1.0f;
      agent->angularSpeed = 360.0f;
      go->AddComponent<engine::Animator>()->runtimeAnimatorController = controller;
      auto* zombie = go->AddComponent<Dravik::DravikZombieStateManager>();
      zombie->sightBehaviour.Range = 15.0f;
      zombie->sightBehaviour.Angle = 120.0f;
      zombie->sightBehaviour.targetMask = 1 << kPlayer;
      zombie->sightBehaviour.obstacleMask = 1 << kObstacle;
      zombie->attackBehaviour.targetMask = 1 << kPlayer;
      zombie->attackBehaviour.obstacleMask = 1 << kObstacle;
      zombie->attackBehaviour.Angle = 90.0f;
      zombie->eatingBehaviour.currentHunger = zombie->eatingBehaviour.Hunger;
      // State, target and tag are set together. Sight reaches 15 m, but the corner at (-27, -27)
      // is about 54 m from the player, so many zombies would not find it by sight at the start.
      zombie->currentZombieState = Dravik::ZombieStates::Chasing;  // alerted from the start
      zombie->chaseBehaviour.targetPosition = player->transform();
      zombie->chaseBehaviour.currentChasingTargetTag = "Player";
      go->SetActive(true);
      zombies.push_back(zombie);
    }
    rt.RunFrames(2);
    // Disabled after two frames with it running, and before the radius is set, so its own updates
    // do not run while the sphere is held at 10 m.
    states->SetEnabled(false);
    states->SetTriggerRadius(10.0f);  // firing: the noise sphere at its widest
    // Untimed, so start-up work and the first path requests do not weigh on the samples.
    rt.RunFrames(120);
    std::vector<double> ms;
    ms.reserve(600);
    for (int i = 0; i < 600; ++i) {
      const auto a = std::chrono::steady_clock::now();
      rt.Tick();
      // The clock is read before push_back stores the sample, so only the tick is measured.
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
    }
    double sum = 0;
    for (double m : ms) sum += m;
    r.meanMs = sum / static_cast<double>(ms.size());
    std::sort(ms.begin(), ms.end());
    // With 600 sorted samples the median is the average of the two middle ones, indices 299 and
    // 300. Changing the sample count means changing these too.
    r.medianMs = 0.5 * (ms[299] + ms[300]);
    // A snapshot after the last frame. Zombies in other states are in neither count, so the two
    // need not add up to n.
    for (auto* z : zombies) {
      r.chasing += z->currentZombieState == Dravik::ZombieStates::Chasing ? 1 : 0;
      r.attacking += z->currentZombieState == Dravik::ZombieStates::Attacking ? 1 : 0;
    }
    r.ok = true;
  }
  engine::AppData::SetRoot({});
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return r;
}

// Collects results in the order the benchmarks finish, for main to print. Failed runs are not
// added.
std::vector<std::pair<int, Result>>& Table() {
  static std::vector<std::pair<int, Result>> t;
  return t;
}

void BM_ZombieCrowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Result r;
  for (auto _ : state) {
    r = Run(n);
    // Reports the 600 timed frames in seconds, leaving out the build and warm-up: a mean of 2 ms
    // gives 2 * 600 / 1000 = 1.2 s. The benchmark's own time column is therefore for 600 frames;
    // the mean_ms counter is per frame.
    state.SetIterationTime(r.meanMs * 600.0 / 1000.0);
  }
  if (!r.ok) {
    state.SkipWithError("the level did not build");
    return;
  }
  state.counters["mean_ms"] = r.meanMs;
  state.counters["median_ms"] = r.medianMs;
  Table().emplace_back(n, r);
}
// One iteration, since each builds a whole world and already averages 600 frames. UseManualTime
// makes the library take the time set in the loop.
BENCHMARK(BM_ZombieCrowd)->Arg(20)->Arg(100)->Arg(500)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace zombiecrowd

ENGINE_REGISTER_NS(zombiecrowd, Circler) {}

// Written out instead of BENCHMARK_MAIN so that the table can be printed once all sizes have run.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\nzombie crowd: 600 timed frames after 120; goal N=100 < 2 ms a frame\n");
  std::printf("%6s %10s %10s %10s %10s\n", "N", "mean ms", "median ms", "chasing", "attacking");
  for (const auto& [n, r] : zombiecrowd::Table())
    std::printf("%6d %10.3f %10.3f %10d %10d\n", n, r.meanMs, r.medianMs, r.chasing, r.attacking);
  return 0;
}
