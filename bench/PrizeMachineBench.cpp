// One headless frame of the main scene with the store open on the prize machine during a play's drop:
// the machine's fourteen balls and four walls on the physics world, just kicked about and falling back,
// the carrier on its way down with its shadow. The drop is slowed so that every measured frame is one
// of it. Goal: under 0.5 ms median. Counter: bodies (the machine's bodies on the world).
#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"
#include "metagame/prize/SlotMachine.h"

namespace {

void BM_PrizeMachineDropFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  {
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), 0);
    engine::Engine& e = scene.e;
    scene.data->AddGold(1000000);
    e.FindObjectOfType<UIGamePlay>()->store->onClick().Invoke();  // as a tap on the HUD's store button
    scene.Steps(2);
    SlotMachine* machine = e.FindObjectOfType<SlotMachine>();
    if (!machine || machine->balls().empty()) {
      state.SkipWithError("the store shows no prize machine");
      return;
    }
    machine->dropSpeed = 1e-6f;
    machine->Engage();
    scene.Steps(70);  // past the kicks: the drop has begun
    if (!machine->busy()) {
      state.SkipWithError("the machine did not play");
      return;
    }
    for (auto _ : state) {
      e.Step(bench::BenchScene::kFrameUs);
      benchmark::ClobberMemory();
    }
    state.counters["bodies"] = static_cast<double>(machine->balls().size());
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_PrizeMachineDropFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
