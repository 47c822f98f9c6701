// A path request through our API against Detour's findPath + findStraightPath on the same mesh
// and query object (the crowd level, baked for 0.4 m agents). Goal: ours within 1.2x of raw.
// Both sides place the ends on the mesh (findNearestPoly) the same way. Two cases: the static
// NavMesh::CalculatePath (every corner), and an agent's SetDestination (the agent stands on the
// mesh already, so only its end is placed; it string-pulls its first 16 corners).
#include <benchmark/benchmark.h>

#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "CrowdLevel.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Vector3;
constexpr int kPairs = 512;
constexpr int kMaxPath = 256;

struct Scene {
  engine::Runtime rt;
  std::vector<Vector3> a, b;
  std::vector<dtPolyRef> startRef;  // the polygon under a[i], as an agent standing there knows it
  std::vector<Vector3> startPos;
  std::vector<engine::NavMeshAgent*> agents;
  bool ok = false;
  Scene() {
    const crowd::Layout layout = crowd::Load();
    if (!layout.ok) return;
    crowd::Build(layout, true);
    for (const auto& line : engine::Log::Texts())
      if (line.find("Navigation mesh baked") != std::string::npos) std::printf("%s\n", line.c_str());
    engine::Random random(11);
    auto onMesh = [&]() {
      engine::NavMeshHit hit;
      for (;;) {
        Vector3 p(random.Range(-49.0f, 49.0f), 0.0f, random.Range(-49.0f, 49.0f));
        if (engine::NavMesh::SamplePosition(p, hit, 0.3f, engine::NavMesh::AllAreas)) return hit.position;
      }
    };
    for (int i = 0; i < kPairs; ++i) {
      a.push_back(onMesh());
      b.push_back(onMesh());
    }
    for (int i = 0; i < kPairs; ++i) {
      auto* go = engine::GameObject::Create("Agent");
      go->transform()->SetPosition(a[static_cast<size_t>(i)]);
      auto* agent = go->AddComponent<engine::NavMeshAgent>();
      agent->radius = 0.4f;
      agent->height = 1.8f;
      agents.push_back(agent);
      engine::NavSystem& nav = engine::NavSystem::Get();
      float ext[3], near[3];
      nav.Extents(ext);
      const float at[3] = {a[static_cast<size_t>(i)].x, a[static_cast<size_t>(i)].y, a[static_cast<size_t>(i)].z};
      dtPolyRef ref = 0;
      nav.Nearest(at, ext, nav.Filter(engine::NavMesh::AllAreas), ref, near);
      startRef.push_back(ref);
      startPos.emplace_back(near[0], near[1], near[2]);
    }
    ok = true;
  }
};

Scene& S() {
  static Scene s;
  return s;
}

size_t Corners(size_t i) {
  engine::NavMeshPath path;
  engine::NavMesh::CalculatePath(S().a[i], S().b[i], engine::NavMesh::AllAreas, path);
  return path.corners.size();
}

// The same request written directly against Detour. With `placeStart` off the start polygon is
// known already (the agent's case).
size_t RawCorners(size_t i, const Vector3& target, int maxCorners, bool placeStart) {
  engine::NavSystem& nav = engine::NavSystem::Get();
  const dtNavMeshQuery& q = *nav.query();
  const dtQueryFilter& filter = nav.Filter(engine::NavMesh::AllAreas);
  float ext[3], a[3] = {S().a[i].x, S().a[i].y, S().a[i].z}, b[3] = {target.x, target.y, target.z};
  nav.Extents(ext);
  float sp[3] = {S().startPos[i].x, S().startPos[i].y, S().startPos[i].z}, ep[3];
  dtPolyRef sr = S().startRef[i], er = 0;
  if (placeStart) q.findNearestPoly(a, ext, &filter, &sr, sp);
  q.findNearestPoly(b, ext, &filter, &er, ep);
  dtPolyRef polys[kMaxPath];
  int n = 0;
  q.findPath(sr, er, sp, ep, &filter, polys, &n, kMaxPath);
  float verts[kMaxPath * 3];
  unsigned char flags[kMaxPath];
  dtPolyRef refs[kMaxPath];
  int count = 0;
  q.findStraightPath(sp, ep, polys, n, verts, flags, refs, &count, maxCorners);
  return static_cast<size_t>(count);
}

void BM_OurCalculatePath(benchmark::State& state) {
  size_t i = 0, total = 0;
  for (auto _ : state) {
    total += Corners(i);
    i = (i + 1) % kPairs;
  }
  benchmark::DoNotOptimize(total);
}
void BM_DetourFindPathStraight(benchmark::State& state) {
  size_t i = 0, total = 0;
  for (auto _ : state) {
    total += RawCorners(i, S().b[i], kMaxPath, true);
    i = (i + 1) % kPairs;
  }
  benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_OurCalculatePath);
BENCHMARK(BM_DetourFindPathStraight);

void SetDestinations(int rounds) {
  for (int r = 0; r < rounds; ++r)
    for (size_t i = 0; i < kPairs; ++i) S().agents[i]->SetDestination((r & 1) ? S().a[(i + 1) % kPairs] : S().b[i]);
}

void Compare() {
  // The best of five rounds for each side, the sides taking turns, so a busy moment of the
  // machine does not land on one of them.
  auto time = [](auto&& f, int reps) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
      const auto t0 = std::chrono::steady_clock::now();
      f(reps);
      best = std::min(best, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
                                (reps * kPairs));
    }
    return best;
  };
  size_t sink = 0;
  const double ours = time([&](int reps) { for (int r = 0; r < reps; ++r) for (size_t i = 0; i < kPairs; ++i) sink += Corners(i); }, 20);
  const double raw = time([&](int reps) { for (int r = 0; r < reps; ++r) for (size_t i = 0; i < kPairs; ++i) sink += RawCorners(i, S().b[i], kMaxPath, true); }, 20);
  int differ = 0;
  for (size_t i = 0; i < kPairs; ++i) differ += Corners(i) != RawCorners(i, S().b[i], kMaxPath, true);
  std::printf("CalculatePath   ours %7.2f us  raw %7.2f us  ratio %.2f (goal <= 1.20)  corner counts that differ: %d of %d\n",
              ours, raw, ours / raw, differ, kPairs);
  // Agents: alternate two ends so every request plans afresh.
  const double agent = time([&](int reps) { SetDestinations(reps); }, 20);
  const double rawAgent = time([&](int reps) {
    for (int r = 0; r < reps; ++r)
      for (size_t i = 0; i < kPairs; ++i) sink += RawCorners(i, (r & 1) ? S().a[(i + 1) % kPairs] : S().b[i], 16, false);
  }, 20);
  benchmark::DoNotOptimize(sink);
  std::printf("SetDestination  ours %7.2f us  raw %7.2f us  ratio %.2f (goal <= 1.20)\n", agent, rawAgent, agent / rawAgent);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!S().ok) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("\npath requests between %d fixed pairs of points on the crowd level's mesh (%d polygons)\n", kPairs,
              engine::NavSystem::Get().polygonCount());
  Compare();
  return 0;
}
