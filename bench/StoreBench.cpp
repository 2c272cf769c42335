// One headless frame of the main scene with the store open on its longest category (the balls: four
// sections, six rows), a finger dragging the list up and down its whole length, 30 canvas units a
// frame, so that rows scroll in, are recycled and set up again. Goal: under 0.2 ms median.
// The counters report the list's entries and the cells made for it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchScene.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "foundation/widgets/AnimatedButton.h"
#include "gameplay/hud/UIGamePlay.h"
#include "metagame/store/ListController.h"
#include "metagame/store/StoreScreen.h"

namespace {

void BM_StoreScrollFrame(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  {
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), 0);
    engine::Engine& e = scene.e;
    e.FindObjectOfType<UIGamePlay>()->store->onClick().Invoke();  // as a tap on the HUD's store button
    scene.Steps(2);                                               // the store's first frame
    StoreScreen* store = e.FindObjectOfType<StoreScreen>();
    store->MenuSelect(1);
    scene.Steps(1);
    engine::ScrollList* list = store->listController->myScroller.get();
    const engine::Rect view = list->gameObject()->GetComponent<engine::RectTransform>()->WorldRect();
    const float x = view.x + view.width / 2, bottom = view.y + 100;
    const int span = static_cast<int>(list->maxScrollOffset() / 30);
    if (span < 1) {
      state.SkipWithError("the ball list does not scroll");
      return;
    }

    scene.input.QueuePointer(0, engine::PointerAction::Down, {x, bottom});
    scene.Steps(1);
    int frame = 0;
    for (auto _ : state) {
      // A triangle wave: up the whole list, then back down.
      const int phase = ++frame % (2 * span);
      const float y = bottom + 30.0f * static_cast<float>(phase < span ? phase : 2 * span - phase);
      scene.input.QueuePointer(0, engine::PointerAction::Move, {x, y});
      e.Step(bench::BenchScene::kFrameUs);
      benchmark::ClobberMemory();
    }
    scene.input.QueuePointer(0, engine::PointerAction::Up, {x, bottom});
    scene.Steps(1);
    state.counters["entries"] = static_cast<double>(store->listController->Count());
    state.counters["cells"] = static_cast<double>(list->visibleCells().size() + list->pooledCount());
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_StoreScrollFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
