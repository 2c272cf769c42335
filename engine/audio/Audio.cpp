#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

struct AudioState {
  std::unique_ptr<AudioBackend> backend;
  uint64_t generation = 1;
};

// Never destroyed: sources may release their ids while static objects are torn down at exit.
AudioState& State() {
  static AudioState* state = new AudioState;
  return *state;
}

}  // namespace

bool Audio::Init(bool wantDevice) {
  if (wantDevice) {
    // The old backend goes first: only one mixer can hold the device.
    SetBackend(nullptr);
    std::string error;
    if (auto mixer = MixerAudioBackend::Open(&error)) {
      SetBackend(std::move(mixer));
      return true;
    }
    Log::Warning("Audio: no sound device (" + error + "); sound is silent");
  }
  SetBackend(std::make_unique<SilentAudioBackend>());
  return false;
}

void Audio::Shutdown() { SetBackend(std::make_unique<SilentAudioBackend>()); }

AudioBackend& Audio::backend() {
  AudioState& state = State();
  if (!state.backend) SetBackend(std::make_unique<SilentAudioBackend>());
  return *state.backend;
}

SilentAudioBackend* Audio::silent() { return dynamic_cast<SilentAudioBackend*>(&backend()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  AudioState& state = State();
  state.backend.reset();
  state.backend = std::move(backend);
  ++state.generation;
}

uint64_t Audio::generation() { return State().generation; }

}  // namespace engine
