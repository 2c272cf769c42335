// Unloading a scene against its size. Each destroyed object must cost the same however many the scene
// holds, so the goal is that 40,000 objects unload in about 4 times the time of 10,000 (the reported
// complexity is O(N); time_per_object stays flat).
//   BM_UnloadScene/N: a scene of N objects, N/2 roots each with a child, all with a sprite (made
//     untimed), then one scene unload with every destroy hook.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace {

void BM_UnloadScene(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<engine::Engine>();
    for (int i = 0; i < count / 2; ++i) {
      engine::GameObject* root = engine->CreateObject("Dot");
      root->AddComponent<engine::SpriteRenderer>();
      engine->CreateObject("Shadow", root)->AddComponent<engine::SpriteRenderer>();
    }
    state.ResumeTiming();
    engine->UnloadSceneObjects();
    state.PauseTiming();
    benchmark::DoNotOptimize(engine->objects().size());
    engine.reset();
    state.ResumeTiming();
  }
  state.SetComplexityN(count);
  state.counters["time_per_object"] = benchmark::Counter(static_cast<double>(count),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_UnloadScene)->Arg(10'000)->Arg(40'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
