// One frame of 50 kit shooter AIs in a fight: two lines of 25 shipped figures, companions and
// riflemen, 14 m apart across the first-person player's floor, every one of them firing at the
// other side. Hit points are raised so the fight holds for the whole run: the frame is their
// state choice, sight and attack searches (overlaps and rays), ray shots, hit reactions, agents
// and animators.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "EnemyArena.h"
#include "engine/io/AppData.h"
#include "engine/object/ObjectOps.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/AssetDatabase.h"
#include "game/enemies/ShooterAIStateManager.h"

namespace {

constexpr int kPerSide = 25;
constexpr float kLineGap = 14.0f;
constexpr int kHitPoints = 1000000;

struct ShooterField {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "shooter-bench-shooter-ai";
  engine::Runtime rt;
  int shooters = 0;
  int engaged = 0;  // with a shooter AI of the other side in its slot
  int damage = 0;   // dealt in the warm-up

  ShooterField() {
    std::filesystem::create_directories(dir);
    engine::AppData::SetRoot(dir);
    if (!arena::BakeFloor(120.0f)) return;
    // The player stands aside, out of every line's reach; the companions hold their line.
    arena::StandingPlayer()->transform()->SetPosition({0, 0.05f, -45});
    const char* prefabs[2] = {"prefabs/enemies/ShooterCompanion.json", "prefabs/enemies/ShooterEnemy.json"};
    for (int side = 0; side < 2; ++side) {
      engine::GameObject* prefab = engine::AssetDatabase::Prefab(prefabs[side]);
      if (!prefab) return;
      for (int i = 0; i < kPerSide; ++i) {
        const engine::Vector3 at(-24.0f + 2.0f * static_cast<float>(i), 0.0f, side ? kLineGap / 2 : -kLineGap / 2);
        engine::GameObject* go =
            engine::ObjectOps::Instantiate(prefab, at, engine::Quaternion::Euler(0.0f, side ? 180.0f : 0.0f, 0.0f));
        auto* ai = go->GetComponent<Korvane::ShooterAIStateManager>();
        ai->Health.Health = kHitPoints;
        ++shooters;
      }
    }
    rt.RunSeconds(2.0f);  // every search has run and the lines have opened fire
    for (auto* ai : engine::FindObjectsOfType<Korvane::ShooterAIStateManager>()) {
      engaged += ai->AttackBehaviour.ShooterAI ? 1 : 0;
      damage += kHitPoints - ai->Health.Health;
    }
  }
  ~ShooterField() {
    engine::AppData::SetRoot({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

void BM_FiftyShooterAIsInAFightOneFrame(benchmark::State& state) {
  engine::Log::SetMemoryLimit(1000);
  ShooterField field;
  if (field.shooters != 2 * kPerSide) {
    state.SkipWithError("the field did not bake or a prefab is missing");
    return;
  }
  for (auto _ : state) field.rt.RunFrames(1);
  state.counters["engaged"] = field.engaged;
  state.counters["warmup_damage"] = field.damage;
}
BENCHMARK(BM_FiftyShooterAIsInAFightOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
