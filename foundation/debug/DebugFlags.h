#pragma once

// Switches for the debug aids (the HUD's test buttons, the level controller's puzzle key). Set once by
// the program from its command line before the first scene is built; read anywhere on the main thread.
class DebugFlags {
 public:
  // True when the game was started with --dev: the debug aids are shown and active.
  static inline bool dev = false;
};
