#pragma once
#include <cstdint>

#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace engine {
class Engine;
class Input;
}  // namespace engine

// The knockroll program: opens the preference store, builds the engine with its modules (input,
// physics, rendering into a window or headless, audio), registers the scenes and runs the frame loop
// until the window closes, the engine quits, a signal arrives or the asked number of frames has run.
// The preference store is saved on the way out. Only one copy runs on a data folder: a second exits at
// once with status 1. A store that could not be read, or in a headless run any failed save, makes the
// exit status 1 too.
class Program {
 public:
  Program(CommandLine options, InputScript script);
  // Returns the process exit status.
  int Run();

 private:
  void ApplyScript(engine::Engine& engine, engine::Input& input, uint64_t frame);

  CommandLine options_;
  InputScript script_;
};
