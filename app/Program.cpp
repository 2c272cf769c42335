#include "app/Program.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>

#include "app/scenes/MainScene.h"
#include "app/scenes/SceneIds.h"
#include "app/scenes/StartupScene.h"
#include "app/startup/StartupSceneManager.h"
#include "engine/app/Application.h"
#include "engine/assets/BoundedFile.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/MonotonicClock.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/log/LogWriter.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/DataFolderLock.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/HeadlessSurface.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/ui/RectTransform.h"
#include "foundation/analytics/FirebaseManager.h"
#include "foundation/debug/DebugFlags.h"
#include "gameplay/level/LevelListSource.h"
#include "sdk/services/ServicesSettings.h"
#include "services/config/RemoteConfig.h"

namespace {

std::atomic<bool> g_stopRequested{false};

void OnStopSignal(int) { g_stopRequested = true; }

constexpr int64_t kHeadlessDeltaUs = 16667;

// The main thread's processor time: a frame's real time beyond it was spent waiting (or preempted).
int64_t ThreadCpuUs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// Why a window run cannot show its window, with the two ways out. driver: the SDL driver that draws
// nowhere, or empty when no window could be opened at all.
std::string NoDisplayMessage(const std::string& driver) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string where;
  if (display && *display) where = std::string("DISPLAY is ") + display;
  else if (wayland && *wayland) where = std::string("DISPLAY is not set, WAYLAND_DISPLAY is ") + wayland;
  else where = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  const std::string what = driver.empty() ? "no window could be opened"
                                          : "SDL's \"" + driver + "\" video driver shows no window";
  return "no display for the window: " + what + " (" + where +
         "). Set DISPLAY to a running X display, or play without a window: --headless --frames N";
}

}  // namespace

Program::Program(CommandLine options, InputScript script)
    : options_(std::move(options)), script_(std::move(script)) {}

void Program::ApplyScript(engine::Engine& engine, engine::Input& input, uint64_t frame) {
  using Kind = InputScript::Kind;
  for (const InputScript::Event& e : script_.EventsAt(frame)) {
    switch (e.kind) {
      case Kind::TouchDown: input.QueuePointer(0, engine::PointerAction::Down, {e.x, e.y}); break;
      case Kind::TouchMove: input.QueuePointer(0, engine::PointerAction::Move, {e.x, e.y}); break;
      case Kind::TouchUp: input.QueuePointer(0, engine::PointerAction::Up, {e.x, e.y}); break;
      case Kind::KeyDown: input.QueueKey(e.name, true); break;
      case Kind::KeyUp: input.QueueKey(e.name, false); break;
      case Kind::ClickDown:
      case Kind::ClickUp: {
        engine::GameObject* target = engine.Find(e.name);
        auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) {
          engine::Log::Warning("input script: no button named '" + e.name + "' in frame " + std::to_string(frame));
          break;
        }
        engine::Rect r = rect->WorldRect();
        engine::Vec2 centre{r.x + r.width / 2, r.y + r.height / 2};
        input.QueuePointer(0, e.kind == Kind::ClickDown ? engine::PointerAction::Down : engine::PointerAction::Up,
                           centre);
        break;
      }
    }
  }
}

int Program::Run() {
  // Long lines go out on the log's own thread: the run is over only once they are written.
  struct FlushLog {
    ~FlushLog() { engine::LogWriter::Flush(); }
  } flushLog;
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);

  if (!options_.dataDir.empty()) engine::DataFolder::SetOverride(options_.dataDir);
  DebugFlags::dev = options_.dev;
  if (!options_.levelFile.empty()) {
    engine::BoundedFile::Result file = engine::BoundedFile::Read(options_.levelFile, LevelListSource::kMaxFileBytes);
    if (!file.ok()) {
      engine::Log::Error("the level file '" + options_.levelFile + "' " + file.error);
      return 2;
    }
    LevelListSource::SetCommandLineText(std::move(file.text));
  }
  std::string unusable;
  sdk::ServicesSettings::SetCurrent(sdk::ServicesSettings::Load(options_.servicesFile, &unusable));
  if (!unusable.empty()) {
    engine::Log::Error(unusable);
    return 2;
  }
  const std::string dataFolder = engine::DataFolder::DefaultFolder();
  // One copy at a time on a data folder, or the last to save would undo the other's progress.
  engine::DataFolderLock folderLock(dataFolder);
  if (folderLock.state() == engine::DataFolderLock::State::HeldElsewhere) {
    engine::Log::Error("another copy of the game is already using the data folder " + dataFolder);
    return 1;
  }
  if (folderLock.state() == engine::DataFolderLock::State::Unavailable)
    engine::Log::Warning("the data folder cannot be locked: " + folderLock.error());
  engine::Preferences prefs(dataFolder);
  engine::Application::SetOpenUrlEnabled(!options_.headless);
  engine::Audio::Init(!options_.headless);

  bool startupFailed = false;
  {
    engine::Engine engine;
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::HeadlessSurface> surface;
    engine::RenderTarget* target = nullptr;
    if (options_.headless) {
      surface = std::make_unique<engine::HeadlessSurface>();
      for (auto& shot : options_.screenshots) surface->RequestScreenshot(shot.frame, shot.path);
      target = surface.get();
    } else {
      window = std::make_unique<engine::Window>();
      // Where there is no display SDL may settle on a driver that draws nowhere: the game would then
      // run unseen until killed, so a window run stops and says why.
      if (!window->ok() || window->drawsNowhere()) {
        engine::Log::Error(NoDisplayMessage(window->ok() ? window->videoDriver() : ""));
        engine::Audio::Shutdown();
        return 1;
      }
      target = window.get();
      engine.AddModule(window.get());  // before Input: a frame's window events precede its snapshot
    }
    engine::Input input;
    engine::Physics physics;
    engine::Renderer renderer(*target);
    engine.AddModule(&input);
    engine.AddModule(&physics);
    engine.AddModule(&renderer);

    engine.scenes().Register(SceneIds::kStartup, "Startup", BuildStartupScene);
    engine.scenes().Register(SceneIds::kMain, "Main", BuildMainScene);
    engine.scenes().LoadSceneNow(SceneIds::kStartup);

    // Headless runs repeat exactly: a fixed delta. A window measures real time on the monotonic clock.
    const int64_t fixedDeltaUs = options_.dt ? engine::Time::ToUs(*options_.dt) : 0;
    engine::FrameClock frames = options_.headless
                                    ? engine::FrameClock::Fixed(fixedDeltaUs ? fixedDeltaUs : kHeadlessDeltaUs)
                                    : engine::FrameClock::Measured(engine::MonotonicClock::System(), fixedDeltaUs);
    for (uint64_t frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
      if (g_stopRequested || engine.quitRequested()) break;
      engine::FrameClock::Delta delta = frames.Next();
      const auto started = std::chrono::steady_clock::now();
      const int64_t cpuStarted = ThreadCpuUs();
      ApplyScript(engine, input, frame);
      engine.Step(delta.gameUs, delta.realUs);
      if (options_.frameTimes) {
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                              started);
        engine::Log::Info("frame " + std::to_string(frame) + ": " + std::to_string(us.count()) + " us, cpu " +
                          std::to_string(ThreadCpuUs() - cpuStarted) + " us");
      }
      if (window) window->WaitForNextFrame();
    }
    // A start that stopped in the start-up scene (a missing design table, an unreadable store) has
    // said why on screen; the exit status says it too.
    const StartupSceneManager* startup = engine.FindObjectOfType<StartupSceneManager>();
    startupFailed = startup && startup->failed();
    // Its client's requests answer through this engine's queue: they go first.
    RemoteConfig::ResetProcessState();
    engine.RemoveModule(&renderer);
    engine.RemoveModule(&physics);
    engine.RemoveModule(&input);
    if (window) engine.RemoveModule(window.get());
    if (surface && !surface->failedPaths().empty()) {
      engine::Audio::Shutdown();
      return 1;
    }
  }
  engine::Audio::Shutdown();
  FirebaseManager::Flush();  // the last events reach analytics.jsonl before the program ends
  const bool saved = prefs.Save();
  if (prefs.readFailed() || startupFailed) return 1;  // the start-up scene has said why
  if (options_.headless && prefs.anySaveFailed()) {
    engine::Log::Error("progress could not be saved during this run: " + prefs.lastError());
    return 1;
  }
  return saved ? 0 : 1;
}
