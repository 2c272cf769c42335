// The level list as the level controller reads it when the main scene is made: the sources found, the
// text parsed into levels, headless, in memory (a list above the 4 MiB that a reply or a level file
// may hold, so given here as the built-in text).
//   BM_LevelList10000: a list of 10,000 levels, the 150 built-in ones repeated.
//   BM_LevelListBuiltIn: the 150 built-in levels.
// Counters: bytes (the text's length), kept (what the controller holds once made, as a multiple of the
// text), peak (the most the making held at once, as a multiple of the text). The text the source holds
// is not counted. Memory is counted by the program's own operator new.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "gamedata/tables/ConfigManager.h"
#include "gameplay/level/LevelController.h"
#include "gameplay/models/LevelListJson.h"

namespace {

std::atomic<long long> liveBytes{0};
std::atomic<long long> peakBytes{0};

void* Count(void* block) {
  if (!block) throw std::bad_alloc();
  const long long now = liveBytes += static_cast<long long>(malloc_usable_size(block));
  long long peak = peakBytes.load(std::memory_order_relaxed);
  while (now > peak && !peakBytes.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return block;
}

void Uncount(void* block) {
  if (!block) return;
  liveBytes -= static_cast<long long>(malloc_usable_size(block));
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Count(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size) { return Count(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, std::align_val_t align) {
  const std::size_t alignment = static_cast<std::size_t>(align);
  const std::size_t bytes = size ? size : 1;
  return Count(std::aligned_alloc(alignment, (bytes + alignment - 1) & ~(alignment - 1)));
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* block) noexcept { Uncount(block); }
void operator delete[](void* block) noexcept { Uncount(block); }
void operator delete(void* block, std::size_t) noexcept { Uncount(block); }
void operator delete[](void* block, std::size_t) noexcept { Uncount(block); }
void operator delete(void* block, std::align_val_t) noexcept { Uncount(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Uncount(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Uncount(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Uncount(block); }

namespace {

using OstrevStudio::Models::Level;
using OstrevStudio::Models::LevelListJson;
using OstrevStudio::Scripts::Manager::LevelController;

std::string BuiltInText() { return engine::Assets::LoadText("Levels/levels").value_or(""); }

std::string RepeatedList(size_t count) {
  std::vector<Level> builtIn = LevelListJson::Read(BuiltInText()).value_or(std::vector<Level>{});
  std::vector<Level> levels;
  levels.reserve(count);
  for (size_t i = 0; !builtIn.empty() && i < count; ++i) levels.push_back(builtIn[i % builtIn.size()]);
  return LevelListJson::Write(levels);
}

void RunLevelList(benchmark::State& state, const std::string& text, size_t expected) {
  engine::Log::SetEnabled(false);
  {
    engine::Preferences prefs;
    engine::Engine e;
    e.CreateObject("ConfigManager")->AddComponent<ConfigManager>()->dataLevel = text;
    double kept = 0;
    double peak = 0;
    for (auto _ : state) {
      const long long before = liveBytes.load();
      peakBytes = before;
      engine::GameObject* holder = e.CreateObject("LevelController");
      LevelController* controller = holder->AddComponent<LevelController>();
      state.PauseTiming();
      kept = static_cast<double>(liveBytes.load() - before);
      peak = static_cast<double>(peakBytes.load() - before);
      if (controller->levels.size() != expected) {
        state.SkipWithError("the list did not read");
        break;
      }
      e.Destroy(holder);
      e.Step(16667);
      state.ResumeTiming();
    }
    const double size = static_cast<double>(text.size());
    state.counters["bytes"] = size;
    state.counters["kept"] = kept / size;
    state.counters["peak"] = peak / size;
  }
  engine::Log::SetEnabled(true);
}

void BM_LevelList10000(benchmark::State& state) {
  static const std::string text = RepeatedList(10000);
  RunLevelList(state, text, 10000);
}
BENCHMARK(BM_LevelList10000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LevelListBuiltIn(benchmark::State& state) {
  static const std::string text = BuiltInText();
  RunLevelList(state, text, 150);
}
BENCHMARK(BM_LevelListBuiltIn)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
