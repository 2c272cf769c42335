#pragma once
#include <cstdint>
#include <memory>

namespace engine {

class AudioBackend;
class SilentAudioBackend;

// The process's audio backend. Until Init runs, a silent backend serves, so sources work in tests and
// headless runs without any set-up. Main thread only.
class Audio {
 public:
  Audio() = delete;

  // With wantDevice, opens the sound device (MixerAudioBackend); when it does not open, or without
  // wantDevice (headless runs), a fresh silent backend serves, the failed open logged in one line.
  // Replaces the backend before: its sounds stop, and sources register again on their next call.
  // Returns true when the device is in use.
  static bool Init(bool wantDevice);
  // Closes the device (call before SDL_Quit); a fresh silent backend serves afterwards.
  static void Shutdown();

  static AudioBackend& backend();
  // The backend when it is the silent one (tests read its records), else null.
  static SilentAudioBackend* silent();
  // Puts this backend in place, e.g. a silent one with a test clock.
  static void SetBackend(std::unique_ptr<AudioBackend> backend);
  // Changes with every backend put in place; a source holding an id from an earlier one registers again.
  static uint64_t generation();
};

}  // namespace engine
