// Frame dispatch and scene loading of the engine core.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneFile.h"

namespace {

class EmptyUpdate : public engine::Behaviour {
  ENGINE_COMPONENT(EmptyUpdate, engine::Behaviour)
 public:
  void Update() override { asm volatile(""); }
};

struct PlainBase {
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
};
// Kept out of line so the compiler makes a real call in the loop, as the engine does.
struct PlainEmpty : PlainBase {
  __attribute__((noinline)) void Update() override { asm volatile(""); }
};
// A second override: with only one in sight the compiler proves every call goes to
// PlainEmpty::Update and turns the loop into direct calls that never read the objects.
struct PlainOther : PlainBase {
  __attribute__((noinline)) void Update() override { asm volatile("nop"); }
};

constexpr int kBehaviours = 10000;

// One whole frame with 10,000 behaviours whose Update is empty.
void BM_FrameDispatch10k(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < kBehaviours; ++i) engine::GameObject::Create("B")->AddComponent<EmptyUpdate>();
  rt.Tick();  // Starts
  for (auto _ : state) rt.Tick();
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameDispatch10k);

std::vector<std::unique_ptr<PlainBase>> PlainObjects(bool mixed) {
  std::vector<std::unique_ptr<PlainBase>> objects;
  for (int i = 0; i < kBehaviours; ++i) objects.push_back(std::make_unique<PlainEmpty>());
  // One object of the other type, so the loop cannot be devirtualised.
  if (mixed) objects.back() = std::make_unique<PlainOther>();
  return objects;
}

// The same number of virtual calls in a plain loop, objects allocated the same way.
void BM_PlainVirtualLoop10k(benchmark::State& state) {
  auto objects = PlainObjects(true);
  std::vector<PlainBase*> list;
  for (auto& o : objects) list.push_back(o.get());
  benchmark::DoNotOptimize(list.data());
  for (auto _ : state) {
    for (PlainBase* p : list) p->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainVirtualLoop10k);

// The loop as the compiler builds it when it can see every object is a PlainEmpty: direct
// calls that never read the objects, the floor for any dispatch.
void BM_PlainDirectLoop10k(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainEmpty>> objects;
  for (int i = 0; i < kBehaviours; ++i) objects.push_back(std::make_unique<PlainEmpty>());
  std::vector<PlainEmpty*> list;
  for (auto& o : objects) list.push_back(o.get());
  benchmark::DoNotOptimize(list.data());
  for (auto _ : state) {
    for (PlainEmpty* p : list) p->PlainEmpty::Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_PlainDirectLoop10k);

std::string SceneText(int objects) {
  std::string s = "{\"objects\": [";
  for (int i = 0; i < objects; ++i) {
    if (i) s += ",";
    int parent = i >= 10 ? i % 10 + 1 : 0;
    s += "{\"id\": " + std::to_string(i + 1) + ", \"name\": \"Object " + std::to_string(i) + "\"";
    if (parent) s += ", \"parent\": " + std::to_string(parent);
    s += ", \"position\": [1, 2, 3], \"rotation\": [0, 45, 0], \"components\": [{\"type\": \"EmptyUpdate\"}]}";
  }
  return s + "]}";
}

// Parsing and building a 1,000-object scene file (each object with a behaviour), not activating it.
void BM_LoadScene1000(benchmark::State& state) {
  engine::Runtime rt;
  std::string text = SceneText(1000);
  for (auto _ : state) {
    engine::Scene scene("Bench");
    engine::SceneBuilder builder("bench.json", scene);
    if (!builder.BuildAll(text)) state.SkipWithError(builder.error().c_str());
    benchmark::DoNotOptimize(scene.objectCount());
  }
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace

ENGINE_REGISTER(EmptyUpdate) {}

BENCHMARK_MAIN();
