// The player's progress on disk: the preference store on SQLite in a temp folder (rollback journal, full
// syncs), under the main scene of the built-in level list at level 5, headless.
//   BM_SaveWholeDocument: one save of the whole player document, a coin changed in memory first: the
//     document written as JSON under "PlayerData" and the store's one commit.
//   BM_LevelWinCommit: the win of level 5 (its end screen, pieces, tasks, coins and next level, and
//     their one commit); putting the level back between wins is not timed.
// Counters: bytes (the saved document's length), commits (to the store's file, per save). Each win is
// checked to be one commit.
#include <benchmark/benchmark.h>

#include "bench/BenchScene.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/level/LevelController.h"
#include "tests/engine/support/StoreCommits.h"
#include "tests/sdk/support/TempDataFolder.h"

namespace {

constexpr int kLevel = 5;

double DocumentBytes(const bench::BenchScene& scene) {
  return static_cast<double>(scene.prefs->GetString(std::string(DataPath::DATAKEY)).size());
}

void BM_SaveWholeDocument(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  {
    sdk_test::TempDataFolder folder;
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), kLevel, folder.path());
    int* gold = scene.model->ReadData<int>(DataPath::GOLD);
    if (!gold || scene.prefs->path().empty()) {
      state.SkipWithError("no document on disk");
      return;
    }
    const uint32_t before = test::CommitCount(folder.path());
    for (auto _ : state) {
      ++*gold;  // a change, so that the commit writes
      scene.model->SaveData();
    }
    if (scene.prefs->anySaveFailed()) state.SkipWithError(scene.prefs->lastError().c_str());
    state.counters["commits"] = static_cast<double>(test::CommitCount(folder.path()) - before) /
                                static_cast<double>(state.iterations());
    state.counters["bytes"] = DocumentBytes(scene);
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_SaveWholeDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelWinCommit(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  {
    sdk_test::TempDataFolder folder;
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), kLevel, folder.path());
    engine::Engine& e = scene.e;
    auto* controller = e.FindObjectOfType<OstrevStudio::Scripts::Manager::LevelController>();
    if (!controller || controller->currentLevelIndex != kLevel) {
      state.SkipWithError("the level is not in play");
      return;
    }
    uint32_t before = test::CommitCount(folder.path());
    for (auto _ : state) {
      controller->LevelPass(false);
      state.PauseTiming();
      if (scene.data->GetCurrentLevel() != kLevel + 1) {
        state.SkipWithError("the win did not store the next level");
        break;
      }
      if (test::CommitCount(folder.path()) != before + 1) {
        state.SkipWithError("the win was not stored in one commit");
        break;
      }
      // Back to the same level: the stored index, the closed end screen, stage 0.
      scene.model->UpdateData(DataPath::CURRENTLEVEL, kLevel);
      if (UIEndGame* end = e.FindObjectOfType<UIEndGame>())
        if (end->container) end->container->SetActive(false);
      controller->currentLevelIndex = kLevel;
      controller->currentMapIndex = 0;
      controller->SpawnMap();
      scene.Steps(1);
      before = test::CommitCount(folder.path());
      state.ResumeTiming();
    }
    if (scene.prefs->anySaveFailed()) state.SkipWithError(scene.prefs->lastError().c_str());
    state.counters["bytes"] = DocumentBytes(scene);
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_LevelWinCommit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
