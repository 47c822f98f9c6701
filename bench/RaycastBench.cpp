// A closest-hit ray through our API against Bullet's own rayTest on the same world (the crowd
// level plus 500 character capsules). Goal: ours within 1.2x of the raw call. Two mask cases:
// everything, and the static level only (the crowd's rays). The check at the end also counts the
// rays (starting outside every collider) on which the two disagree about what is hit: Bullet's
// default ray cast (subsimplex) now and then reports a capsule the ray passes metres from; both
// of Bullet's casts land a centimetre or two off on grazing hits, where ours is exact.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cstdio>
#include <vector>

#include "CrowdLevel.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Vector3;

struct Scene {
  engine::Runtime rt;
  std::vector<Vector3> from, dir;
  int levelMask = 0;
  bool ok = false;
  Scene() {
    const crowd::Layout layout = crowd::Load();
    if (!layout.ok) return;
    crowd::Build(layout, false);
    const int agents = engine::LayerMask::NameToLayer("DravikZombie");
    for (int i = 0; i < 500; ++i) {
      auto* go = engine::GameObject::Create("Agent");
      go->layer = agents;
      go->transform()->SetPosition({layout.spawns[static_cast<size_t>(i)].x, 0.91f, layout.spawns[static_cast<size_t>(i)].z});
      auto* cc = go->AddComponent<engine::CharacterController>();
      cc->radius = 0.4f;
      cc->height = 1.8f;
    }
    rt.RunFrames(3);
    engine::Physics::SyncTransforms();
    engine::Random random(7);
    for (int i = 0; i < 4096; ++i) {
      from.emplace_back(random.Range(-48.0f, 48.0f), random.Range(0.3f, 2.5f), random.Range(-48.0f, 48.0f));
      const float a = random.Range(0.0f, 6.2831853f);
      dir.push_back(Vector3(std::cos(a), random.Range(-0.15f, 0.05f), std::sin(a)).normalized());
    }
    levelMask = engine::LayerMask::GetMask("Default");
    ok = true;
  }
};

Scene& S() {
  static Scene s;
  return s;
}

constexpr float kLength = 60.0f;

// Bullet's ray with a layer filter, as one would write it directly.
struct LayerRay : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  uint32_t mask = ~0u;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* tag = static_cast<const engine::WorldObjectTag*>(o->getUserPointer());
    return tag && ((mask >> tag->layer) & 1u);
  }
};

// Returns whether it hit; `what` gets the collider hit (null for none).
int Ours(size_t i, int mask, const engine::Collider** what) {
  Scene& s = S();
  engine::RaycastHit hit;
  const bool h = engine::Physics::Raycast(s.from[i], s.dir[i], hit, kLength, mask, engine::QueryTriggerInteraction::Ignore);
  if (what) *what = h ? hit.collider : nullptr;
  return h;
}

template <bool kGjk>
int Raw(size_t i, int mask, const engine::Collider** what) {
  Scene& s = S();
  btDiscreteDynamicsWorld& w = engine::PhysicsWorld::Get().bullet();
  const btVector3 a = engine::ToBt(s.from[i]), b = engine::ToBt(s.from[i] + s.dir[i] * kLength);
  LayerRay cb(a, b);
  cb.mask = static_cast<uint32_t>(mask);
  if (kGjk) cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  w.rayTest(a, b, cb);
  if (what) {
    const auto* tag = cb.hasHit() ? static_cast<const engine::WorldObjectTag*>(cb.m_collisionObject->getUserPointer()) : nullptr;
    *what = tag && tag->kind == engine::WorldObjectTag::Kind::Collider ? static_cast<const engine::ColliderEntry*>(tag)->collider
                                                                       : nullptr;
  }
  return cb.hasHit();
}

template <int (*F)(size_t, int, const engine::Collider**)>
void Run(benchmark::State& state, int mask) {
  Scene& s = S();
  if (!s.ok) {
    state.SkipWithError("no level data");
    return;
  }
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    hits += F(i, mask, nullptr);
    i = (i + 1) & 4095;
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations());
}

void BM_OurRaycast_AllLayers(benchmark::State& st) { Run<Ours>(st, ~0); }
void BM_BulletRayTest_AllLayers(benchmark::State& st) { Run<Raw<false>>(st, ~0); }
void BM_OurRaycast_LevelOnly(benchmark::State& st) { Run<Ours>(st, S().levelMask); }
void BM_BulletRayTest_LevelOnly(benchmark::State& st) { Run<Raw<false>>(st, S().levelMask); }
BENCHMARK(BM_OurRaycast_AllLayers);
BENCHMARK(BM_BulletRayTest_AllLayers);
BENCHMARK(BM_OurRaycast_LevelOnly);
BENCHMARK(BM_BulletRayTest_LevelOnly);

// Same rays both ways in one run: the ratio, and on how many rays they disagree about the
// collider hit.
void Compare(const char* name, int mask) {
  using Fn = int (*)(size_t, int, const engine::Collider**);
  // The best of five rounds, so a busy moment of the machine does not land on one side.
  auto time = [&](Fn f) {
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
      const auto a = std::chrono::steady_clock::now();
      int hits = 0;
      for (int rep = 0; rep < 10; ++rep)
        for (size_t i = 0; i < 4096; ++i) hits += f(i, mask, nullptr);
      benchmark::DoNotOptimize(hits);
      best = std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - a).count() /
                                (10.0 * 4096.0));
    }
    return best;
  };
  // Rays that start inside a collider are left out: ours (by contract) ignores that collider,
  // Bullet may not.
  auto differ = [&](Fn f) {
    int n = 0;
    for (size_t i = 0; i < 4096; ++i) {
      if (!engine::Physics::OverlapSphere(S().from[i], 0.0f, mask, engine::QueryTriggerInteraction::Ignore).empty()) continue;
      const engine::Collider *a = nullptr, *b = nullptr;
      Ours(i, mask, &a);
      f(i, mask, &b);
      n += a != b;
    }
    return n;
  };
  const double ours = time(Ours), raw = time(Raw<false>), gjk = time(Raw<true>);
  std::printf("%-11s ours %7.1f ns | rayTest %7.1f ns, ratio %.2f, other collider on %3d rays | rayTest (GJK) %7.1f ns, "
              "ratio %.2f, other collider on %3d rays\n",
              name, ours, raw, ours / raw, differ(Raw<false>), gjk, ours / gjk, differ(Raw<true>));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!S().ok) return 1;
  std::printf("\nclosest-hit ray, 60 m, 4096 fixed rays over the crowd level with 500 capsules\n");
  Compare("all layers", ~0);
  Compare("level only", S().levelMask);
  return 0;
}
