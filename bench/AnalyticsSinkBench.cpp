// The analytics sink's cost on the main thread. Each iteration sends 10,000 events; the debug log goes
// to a test sink (standard error muted) and the event file is written by the kit's worker, whose flush
// is left out of the timing. Counter: ms_per_10000 (main-thread time per 10,000 events).
// Goal: under 20 ms.
//   BM_SinkEvents: FirebaseManager::LogEvent with a built list of five pairs (text, integers, double).
//   BM_CatalogueEvents: GameEventTracker::LogGameStartLevel (sampled in), which also builds its list and
//     writes its "event " line.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/prefs/DataFolder.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/analytics/GameEventTracker.h"

namespace {

constexpr int kEvents = 10000;

// A ready back end writing into a temp folder, for one benchmark run.
class ReadySink {
 public:
  ReadySink() {
    std::string pattern = (std::filesystem::temp_directory_path() / "analytics-bench-XXXXXX").string();
    folder_ = ::mkdtemp(pattern.data());
    engine::Log::SetStderr(false);
    engine::DataFolder::SetOverride(folder_);
    FirebaseManager::ResetProcessState();
    FirebaseManager::Instance().CheckAndFixDependenciesAsync(nullptr, nullptr);
    engine_.mainThread().Drain();
  }
  ~ReadySink() {
    FirebaseManager::ResetProcessState();
    engine::DataFolder::SetOverride("");
    engine::Log::SetStderr(true);
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  bool ready() const { return FirebaseManager::Instance().IsInitSuccessful(); }

 private:
  std::string folder_;
  engine::Engine engine_;
};

template <class Send>
void Run(benchmark::State& state, Send send) {
  ReadySink sink;
  if (!sink.ready()) {
    state.SkipWithError("the analytics back end did not become ready");
    return;
  }
  engine::LogCapture log;
  double totalMs = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kEvents; ++i) send(i);
    totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    FirebaseManager::Flush();
    log.Clear();
    state.ResumeTiming();
  }
  state.counters["ms_per_10000"] = totalMs / static_cast<double>(state.iterations());
}

void BM_SinkEvents(benchmark::State& state) {
  const FirebaseManager::EventParams params = {std::string("level"),    int32_t{12},  std::string("category"),
                                               std::string("main"),     std::string("value"), 0.25,
                                               std::string("coins"),    int64_t{1500}, std::string("days"),
                                               int32_t{3}};
  Run(state, [&](int) { FirebaseManager::LogEvent("level_show", &params); });
}
BENCHMARK(BM_SinkEvents)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_CatalogueEvents(benchmark::State& state) {
  Run(state, [](int i) { GameEventTracker::LogGameStartLevel(i % 9, 1, 11, 18, 25); });
}
BENCHMARK(BM_CatalogueEvents)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
