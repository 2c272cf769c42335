// A returning player's start, headless and offline, from the start-up scene's load to the end of the
// main scene's first frame: the design tables, the player document from the SQLite store in a temp
// folder, the managers, the main scene's build and its first frame. The loading screen's fixed waits
// (the driver's 0.2 s before the load, the screen's 2 s minimum over the loaded scene) are game time
// the game spends idle: their frames are stepped but not timed. The time is measured by hand per frame.
// Counters: frames (the timed frames) and waited (the frames of the fixed waits).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/scenes/MainScene.h"
#include "app/scenes/SceneIds.h"
#include "app/scenes/StartupScene.h"
#include "app/startup/LoadingScreen.h"
#include "bench/BenchScene.h"
#include "engine/audio/Audio.h"
#include "foundation/analytics/FirebaseManager.h"
#include "sdk/services/ServicesSettings.h"
#include "services/config/RemoteConfig.h"
#include "tests/sdk/support/TempDataFolder.h"

namespace {

struct StartTimes {
  double seconds = 0;  // the frames of work
  int frames = 0;
  int waited = 0;
  bool reached = false;  // the main scene ran its first frame
};

// One start on the store in folder, as the program makes it (without the window and the folder lock).
StartTimes Start(const std::string& folder) {
  using Clock = std::chrono::steady_clock;
  StartTimes times;
  engine::Preferences prefs(folder);
  {
    engine::Engine e;
    engine::HeadlessSurface surface;
    engine::Input input;
    engine::Physics physics;
    engine::Renderer renderer(surface);
    e.AddModule(&input);
    e.AddModule(&physics);
    e.AddModule(&renderer);
    e.scenes().Register(SceneIds::kStartup, "Startup", BuildStartupScene);
    e.scenes().Register(SceneIds::kMain, "Main", BuildMainScene);

    const Clock::time_point begin = Clock::now();
    e.scenes().LoadSceneNow(SceneIds::kStartup);
    times.seconds += std::chrono::duration<double>(Clock::now() - begin).count();
    for (int frame = 0; frame < 2000; ++frame) {
      const DataAPIController* data = DataAPIController::Instance();
      const bool documentLoaded = data && data->model() && data->model()->hasData();
      const LoadingScreen* screen = LoadingScreen::Instance();
      const bool wasLoading = screen && screen->isLoading();
      const bool wasMain = e.scenes().activeSceneIndex() == SceneIds::kMain;

      const Clock::time_point start = Clock::now();
      e.Step(bench::BenchScene::kFrameUs);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

      const bool inStartup = e.scenes().activeSceneIndex() == SceneIds::kStartup;
      const bool loadStarted = !wasLoading && screen && screen->isLoading();
      // Once the document is in, the start-up scene only waits, but for the frame that starts the load.
      if (documentLoaded && inStartup && !loadStarted) {
        ++times.waited;
        continue;
      }
      times.seconds += seconds;
      ++times.frames;
      if (wasMain) {
        times.reached = true;
        break;
      }
    }
    RemoteConfig::ResetProcessState();
    e.RemoveModule(&renderer);
    e.RemoveModule(&physics);
    e.RemoveModule(&input);
  }
  FirebaseManager::ResetProcessState();
  return times;
}

void BM_StartupToMainScene(benchmark::State& state) {
  engine::Log::SetEnabled(false);
  sdk_test::TempDataFolder folder;  // the store and the analytics file
  sdk::ServicesSettings::SetCurrent(sdk::ServicesSettings{});  // offline: no frame meets the network
  engine::Audio::Init(false);
  if (!Start(folder.path()).reached) {  // a first run: the document the measured starts load
    state.SkipWithError("the main scene was not reached");
  } else {
    StartTimes times;
    for (auto _ : state) {
      times = Start(folder.path());
      state.SetIterationTime(times.seconds);
    }
    state.counters["frames"] = times.frames;
    state.counters["waited"] = times.waited;
    if (!times.reached) state.SkipWithError("the main scene was not reached");
  }
  engine::Audio::Shutdown();
  engine::Log::SetEnabled(true);
}
BENCHMARK(BM_StartupToMainScene)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
