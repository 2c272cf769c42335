// The player's progress on disk: the preference store on SQLite in a temp folder (rollback journal, full
// syncs), under the main scene of the built-in level list at level 5, headless.
//   BM_SaveWholeDocument: one save of the whole player document, a coin changed in memory first: the
//     document written as JSON under "PlayerData" and the store's one commit.
//   BM_LevelWinCommit: the win of level 5 (its end screen, pieces, tasks, coins and next level, and
//     their one commit); putting the level back between wins is not timed.
//   BM_SaveLargeDocument, BM_LevelWinCommitLargeDocument, BM_LoadLargeDocument: the same save, the same
//     win, and the start-up's read of the saved document (parse, read, check for repairs), for a
//     document of 1.5 MB: 20,000 owned items and 10,000 puzzle records.
// Counters: bytes (the saved document's length), commits (to the store's file, per save). Each win is
// checked to be one commit.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchScene.h"
#include "gameplay/endgame/UIEndGame.h"
#include "gameplay/level/LevelController.h"
#include "tests/engine/support/StoreCommits.h"
#include "tests/sdk/support/TempDataFolder.h"

namespace {

constexpr int kLevel = 5;

// Grows the held document to 20,000 owned items and 10,000 puzzle records of nine pieces, and saves it.
bool GrowDocument(bench::BenchScene& scene) {
  auto* bag = scene.model->ReadData<std::vector<int>>(DataPath::ITEM_IN_BAG);
  auto* puzzles = scene.model->ReadData<engine::OrderedMap<std::string, PuzzleArchive>>(DataPath::PUZZLE_QUEST);
  if (!bag || !puzzles) return false;
  for (int i = 0; i < 20000; ++i) bag->push_back(1 + i % 997);
  for (int i = 0; i < 10000; ++i) {
    const std::string name = "Puzzle " + std::to_string(i);
    std::vector<bool> pieces(9);
    for (int p = 0; p < 9; ++p) pieces[static_cast<size_t>(p)] = (i + p) % 3 == 0;
    (*puzzles)[name] = PuzzleArchive{name, 9, false, false, pieces};
  }
  scene.model->SaveData();
  return true;
}

double DocumentBytes(const bench::BenchScene& scene) {
  return static_cast<double>(scene.prefs->GetString(std::string(DataPath::DATAKEY)).size());
}

enum class Document { AsPlayed, Large };

// One save of the whole document after a coin's change, timed.
void Save(benchmark::State& state, Document document) {
  engine::Log::SetEnabled(false);
  {
    sdk_test::TempDataFolder folder;
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), kLevel, folder.path());
    int* gold = scene.model->ReadData<int>(DataPath::GOLD);
    if (!gold || scene.prefs->path().empty() || (document == Document::Large && !GrowDocument(scene))) {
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

// The win of level 5, timed; putting the level back between wins is not.
void LevelWin(benchmark::State& state, Document document) {
  engine::Log::SetEnabled(false);
  {
    sdk_test::TempDataFolder folder;
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), kLevel, folder.path());
    engine::Engine& e = scene.e;
    auto* controller = e.FindObjectOfType<OstrevStudio::Scripts::Manager::LevelController>();
    if (!controller || controller->currentLevelIndex != kLevel ||
        (document == Document::Large && !GrowDocument(scene))) {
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

void BM_SaveWholeDocument(benchmark::State& state) { Save(state, Document::AsPlayed); }
void BM_LevelWinCommit(benchmark::State& state) { LevelWin(state, Document::AsPlayed); }
void BM_SaveLargeDocument(benchmark::State& state) { Save(state, Document::Large); }
void BM_LevelWinCommitLargeDocument(benchmark::State& state) { LevelWin(state, Document::Large); }
BENCHMARK(BM_SaveWholeDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelWinCommit)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_SaveLargeDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelWinCommitLargeDocument)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_LoadLargeDocument(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  {
    sdk_test::TempDataFolder folder;
    bench::BenchScene scene(engine::Assets::LoadText("Levels/levels").value_or(""), kLevel, folder.path());
    // The start-up's base of first-run values: here the scene's records as they stand at level 5 with the
    // tutorial done, copied before the document grows.
    PlayerData base;
    auto copy = [&](auto& field, std::string_view path) {
      using R = typename std::remove_cvref_t<decltype(field)>::value_type;
      if (R* record = scene.model->ReadData<R>(path)) field = *record;
    };
    copy(base.playerInventory, "playerInventory");
    copy(base.playerInfo, "playerInfo");
    copy(base.archieve, "archieve");
    copy(base.badge, DataPath::BADGE);
    if (!GrowDocument(scene)) {
      state.SkipWithError("no document");
      return;
    }
    bool loaded = false;
    bool repaired = true;
    for (auto _ : state) {
      engine::GameObject* holder = scene.e.CreateObject("LoadedData");
      DataModel* model = holder->AddComponent<DataModel>();
      model->CheckData([&](bool firstRun) { loaded = !firstRun; }, &base);
      repaired = model->repaired();
      state.PauseTiming();
      scene.e.Destroy(holder);
      scene.Steps(1);
      state.ResumeTiming();
    }
    if (!loaded || repaired) state.SkipWithError("the document did not load as it was saved");
    state.counters["bytes"] = DocumentBytes(scene);
  }
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_LoadLargeDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
