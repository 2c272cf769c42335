// One frame of the main scene, headless (input, physics, and a renderer that draws no frame unless a
// screenshot is asked for), with a 9 x 12 stage of the built-in level list on the board and its dot grid.
//   BM_MainSceneFrame/0: the balls at rest. BM_MainSceneFrame/1: the stage played with its solver
//   sequence, one move every 60 frames, and spawned again once it is cleared (the moves and respawns are
//   made outside the timing; the frames that roll, push and remove balls are timed). Goal: under 0.2 ms
//   median.
// The counters report the objects live in the scene and the stage's size.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "bench/BenchScene.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/models/LevelListJson.h"

namespace {

constexpr int64_t kFrameUs = bench::BenchScene::kFrameUs;

// The index of the first built-in level whose first stage is 9 x 12.
std::optional<int> NineByTwelveLevel(const std::string& text) {
  auto levels = OstrevStudio::Models::LevelListJson::Read(text);
  if (!levels) return std::nullopt;
  for (size_t i = 0; i < levels->size(); ++i) {
    const auto& stage = (*levels)[i].maps.front();
    if (stage.width == 9 && stage.height == 12) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Starts a swipe with a move code: the touch goes down now (one frame) and moves and lifts in the next.
void Swipe(engine::Input& input, engine::Engine& e, int code) {
  const float dx = code == 0 ? 300.0f : code == 1 ? -300.0f : 0.0f;
  const float dy = code == 2 ? 300.0f : code == 3 ? -300.0f : 0.0f;
  input.QueuePointer(0, engine::PointerAction::Down, {540, 900});
  e.Step(kFrameUs);
  input.QueuePointer(0, engine::PointerAction::Move, {540 + dx, 900 + dy});
  input.QueuePointer(0, engine::PointerAction::Up, {540 + dx, 900 + dy});
}

void BM_MainSceneFrame(benchmark::State& state) {
  const bool rolling = state.range(0) != 0;
  engine::Log::SetEnabled(false);
  const std::string levels = engine::Assets::LoadText("Levels/levels").value_or("");
  const std::optional<int> level = NineByTwelveLevel(levels);
  if (!level) {
    state.SkipWithError("no 9 x 12 stage in the built-in level list");
    return;
  }

  {
    bench::BenchScene scene(levels, *level);
    engine::Engine& e = scene.e;
    engine::Input& input = scene.input;
    DataModel* model = scene.model;
    auto* controller = e.FindObjectOfType<OstrevStudio::Scripts::Manager::LevelController>();
    const auto& stage = controller->levels[static_cast<size_t>(*level)].maps.front();

    int frame = 0;
    size_t move = 0;
    int64_t moves = 0;
    for (auto _ : state) {
      if (rolling && ++frame % 60 == 0) {
        state.PauseTiming();
        if (move >= controller->steps.size() || controller->currentMapIndex != 0) {
          // Back to the same stage: the stored level, the closed end screen, stage 0.
          model->UpdateData(DataPath::CURRENTLEVEL, *level);
          if (UIEndGame* end = e.FindObjectOfType<UIEndGame>())
            if (end->container) end->container->SetActive(false);
          controller->currentMapIndex = 0;
          controller->SpawnMap();
          move = 0;
        } else {
          Swipe(input, e, controller->steps[move++]);
          ++moves;
        }
        state.ResumeTiming();
      }
      e.Step(kFrameUs);
      benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(e.objects().size());
    state.counters["moves"] = static_cast<double>(moves);
    state.counters["width"] = stage.width;
    state.counters["height"] = stage.height;
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_MainSceneFrame)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
