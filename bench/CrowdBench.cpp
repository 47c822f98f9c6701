// The crowd workload (../shared/bench/crowd-workload.md) on our engine: N character controllers
// following string-pulled paths to a moving point, each casting a ray to it every frame.
//
// Built as the workload says, with these choices: the navigation mesh is baked from the level
// (agent radius 0.4 m, 0.2 m cells); agents are CharacterControllers (radius 0.4, height 1.8,
// skin 0.01 so the capsule centre rests at 0.91, no step offset: the workload asks for plain
// collide-and-slide) on the "DravikZombie" layer; rays use a Default-only mask, which is the
// static level; vertical speed is reset to 0 after a grounded move so gravity does not build up
// while walking. Frames are whole Runtime::Tick calls at a fixed 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "CrowdLevel.h"
#include "engine/nav/NavMesh.h"
#include "engine/object/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace crowd {

using engine::Vector3;

// One agent: follows its waypoints each physics tick.
class CrowdWalker : public engine::Behaviour {
  ENGINE_COMPONENT(CrowdWalker, engine::Behaviour)

 public:
  std::vector<Vector3> waypoints;
  size_t next = 0;
  Vector3 velocity;
  engine::CharacterController* cc = nullptr;

  void FixedUpdate() override {
    const Vector3 at = transform()->position();
    while (next < waypoints.size()) {
      const float dx = waypoints[next].x - at.x, dz = waypoints[next].z - at.z;
      if (dx * dx + dz * dz >= 0.3f * 0.3f) break;
      ++next;
    }
    if (next < waypoints.size()) {
      Vector3 d(waypoints[next].x - at.x, 0.0f, waypoints[next].z - at.z);
      d = d.normalized() * 3.5f;
      velocity.x = d.x;
      velocity.z = d.z;
    } else {
      velocity.x = velocity.z = 0.0f;
    }
    velocity.y -= 9.8f * 0.02f;
    cc->Move(velocity * 0.02f);
    if (cc->isGrounded()) velocity.y = 0.0f;
  }
};

// Plans the paths of a thirtieth of the agents each frame and casts everyone's ray.
class CrowdDirector : public engine::Behaviour {
  ENGINE_COMPONENT(CrowdDirector, engine::Behaviour)

 public:
  std::vector<CrowdWalker*> walkers;
  int levelMask = 0;
  int clear = 0;
  Vector3 player;

  void Update() override {
    const int f = engine::Time::frameCount();
    const float t = (static_cast<float>(f) / 60.0f) * (2.0f / 30.0f);
    player = Vector3(30.0f * std::cos(t), 0.0f, 30.0f * std::sin(t));
    engine::NavMeshPath path;
    for (size_t i = static_cast<size_t>(f % 30); i < walkers.size(); i += 30) {
      CrowdWalker* w = walkers[i];
      const Vector3 feet = w->transform()->position() - Vector3(0, 0.9f, 0);
      if (engine::NavMesh::CalculatePath(feet, player, engine::NavMesh::AllAreas, path)) {
        w->waypoints = path.corners;
        w->next = 0;
      }
    }
    clear = 0;
    const Vector3 aim(player.x, 1.7f, player.z);
    for (CrowdWalker* w : walkers)
      if (!engine::Physics::Linecast(w->transform()->position() + Vector3(0, 0.8f, 0), aim, levelMask)) ++clear;
  }
};

struct Result {
  double meanMs = 0, medianMs = 0, clearFraction = 0, meanDistance = 0;
  uint64_t positions = 0;  // hash of every agent's final position, bit for bit
  bool ok = false;
};

Result Run(int n) {
  Result r;
  const Layout layout = Load();
  if (!layout.ok) return r;
  engine::Runtime rt;
  engine::Log::SetMemoryLimit(1000);
  Build(layout, true);
  const int agentLayer = engine::LayerMask::NameToLayer("DravikZombie");
  auto* director = engine::GameObject::Create("Director")->AddComponent<CrowdDirector>();
  director->levelMask = engine::LayerMask::GetMask("Default");
  for (int i = 0; i < n; ++i) {
    auto* go = engine::GameObject::Create("Agent" + std::to_string(i));
    go->layer = agentLayer;
    go->transform()->SetPosition({layout.spawns[static_cast<size_t>(i)].x, 0.91f, layout.spawns[static_cast<size_t>(i)].z});
    auto* cc = go->AddComponent<engine::CharacterController>();
    cc->radius = 0.4f;
    cc->height = 1.8f;
    cc->skinWidth = 0.01f;
    cc->stepOffset = 0.0f;
    auto* w = go->AddComponent<CrowdWalker>();
    w->cc = cc;
    director->walkers.push_back(w);
  }
  rt.RunFrames(120);
  std::vector<double> ms;
  ms.reserve(600);
  for (int i = 0; i < 600; ++i) {
    const auto a = std::chrono::steady_clock::now();
    rt.Tick();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count());
  }
  double sum = 0;
  for (double m : ms) sum += m;
  r.meanMs = sum / static_cast<double>(ms.size());
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  r.medianMs = 0.5 * (sorted[299] + sorted[300]);
  r.clearFraction = static_cast<double>(director->clear) / n;
  double dist = 0;
  for (CrowdWalker* w : director->walkers) {
    const Vector3 p = w->transform()->position();
    dist += std::hypot(p.x - director->player.x, p.z - director->player.z);
    for (float v : {p.x, p.y, p.z}) {
      uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      r.positions = (r.positions ^ bits) * 1099511628211ull;
    }
  }
  r.meanDistance = dist / n;
  r.ok = true;
  return r;
}

std::vector<std::pair<int, Result>>& Table() {
  static std::vector<std::pair<int, Result>> t;
  return t;
}

void BM_Crowd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Result r;
  for (auto _ : state) {
    r = Run(n);
    state.SetIterationTime(r.meanMs * 600.0 / 1000.0);
  }
  if (!r.ok) {
    state.SkipWithError("no level data");
    return;
  }
  state.counters["mean_ms"] = r.meanMs;
  state.counters["median_ms"] = r.medianMs;
  state.counters["clear_rays"] = r.clearFraction;
  state.counters["mean_dist_m"] = r.meanDistance;
  Table().emplace_back(n, r);
}
BENCHMARK(BM_Crowd)->Arg(10)->Arg(100)->Arg(500)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace crowd

ENGINE_REGISTER_NS(crowd, CrowdWalker) {}
ENGINE_REGISTER_NS(crowd, CrowdDirector) {}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\ncrowd workload: 600 timed frames after 120; goal N=1000 < 4 ms, N=100 < 0.3 ms\n");
  std::printf("%6s %10s %10s %12s %14s %12s %18s\n", "N", "mean ms", "median ms", "clear rays", "mean dist m",
              "us/agent", "positions");
  for (const auto& [n, r] : crowd::Table())
    std::printf("%6d %10.3f %10.3f %12.4f %14.3f %12.3f %18llx\n", n, r.meanMs, r.medianMs, r.clearFraction,
                r.meanDistance, 1000.0 * r.meanMs / n, static_cast<unsigned long long>(r.positions));
  return 0;
}
