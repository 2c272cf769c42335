/*
 * Plays sources through SDL_mixer channels, tracking each sound as a Voice. Play and PlayOneShot
 * fetch the clip from Convert, already in the device's format, and pass it to Start, which settles
 * the channel and records its owner. Positions are worked out from a clock anchor, not read from
 * the mixer. Sounds end on their own without notice, so stored voices are checked by serial,
 * through Prune, Alive or Halt, before their channels are touched. The first kOwnChannels channels
 * are reserved for sources' own sounds and the rest are shared.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// SDL_mixer has one set of channels per process, so Open refuses a second backend, whose
// destructor would close the mixer under the first.
bool g_mixerOpen = false;

// Sound in the device's format and the chunk that plays it. A chunk made by Mix_QuickLoad_RAW only
// points at the bytes, so the bytes must outlive it: freeing the chunk first also halts any channel
// still playing it.
struct Pcm {
  std::vector<Uint8> bytes;
  Mix_Chunk* chunk = nullptr;
  Pcm() = default;
  Pcm(const Pcm&) = delete;
  Pcm& operator=(const Pcm&) = delete;
  ~Pcm() {
    if (chunk) Mix_FreeChunk(chunk);
  }
};

int MixerVolume(float volume) {
  return static_cast<int>(std::lround(AudioBackend::ClampVolume(volume) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudioBackend::State {
  struct Voice {
    int channel = -1;
    // Matches the channel's Owner only while this voice still holds it; channel numbers are
    // reused, serials are not.
    uint64_t serial = 0;
    std::string clip;
    double length = 0;
    float pitch = 1;
    bool loop = false;
    float volumeScale = 1;
    bool paused = false;
    // Paused, then moved by SetTime: the channel was halted and resuming starts it again.
    bool restartOnResume = false;
    // At time anchor the voice was anchorPos seconds into the clip; a pause stores the position
    // reached and a plain resume only renews anchor.
    Clock::time_point anchor;
    double anchorPos = 0;
    const Pcm* pcm = nullptr;    // the whole clip, in the cache
    std::unique_ptr<Pcm> tail;   // what plays after a seek
  };
  struct Source {
    std::string name;
    float volume = 1;
    // Taken at the first Play and kept until the source is destroyed; -1 before that, or when none
    // was left, and the own sound then uses a shared channel.
    int ownChannel = -1;
    std::optional<Voice> own;
    std::vector<Voice> oneShots;
    // Where the next Play starts, in seconds; set by SetTime while stopped and used once.
    double nextStart = 0;
  };
  struct Owner {
    AudioSourceId source = 0;
    uint64_t serial = 0;
  };

  int rate = 0;
  Uint16 format = 0;
  int deviceChannels = 0;
  size_t frameBytes = 0;
  std::map<AudioSourceId, Source> sources;
  std::vector<Owner> owners = std::vector<Owner>(kChannels);
  std::vector<int> freeOwnChannels;
  // Keyed by clip id and source rate, so each pitch in use has its own copy. Entries stay until
  // the backend closes, which lets voices keep bare pointers to them.
  std::map<std::pair<uint64_t, int>, std::unique_ptr<Pcm>> cache;
  AudioSourceId nextId = 1;
  uint64_t nextSerial = 1;
  bool warnedOwnChannels = false;

  // A halted voice waiting to restart holds no channel but still counts as alive. Otherwise the
  // channel must still carry this serial and be busy; SDL_mixer counts a paused channel as busy.
  bool Alive(const Voice& v) const {
    if (v.restartOnResume) return true;
    return v.channel >= 0 && owners[static_cast<size_t>(v.channel)].serial == v.serial &&
           Mix_Playing(v.channel) != 0;
  }

  // Clip seconds pass at pitch times real time: from 1 s at pitch 2, half a second later gives 2
  // s. The result is not limited to the length, so Time wraps or caps it.
  double Position(const Voice& v, Clock::time_point now) const {
    if (v.paused) return v.anchorPos;
    double elapsed = std::chrono::duration<double>(now - v.anchor).count();
    return v.anchorPos + std::max(0.0, elapsed) * v.pitch;
  }

  // Leaves the channel alone when a later voice has taken it over, which would otherwise be cut
  // off.
  void Halt(const Voice& v) {
    if (v.channel >= 0 && owners[static_cast<size_t>(v.channel)].serial == v.serial) {
      Mix_HaltChannel(v.channel);
      owners[static_cast<size_t>(v.channel)] = Owner{};
    }
  }

  void Prune(Source& s) {
    if (s.own && !Alive(*s.own)) s.own.reset();
    std::erase_if(s.oneShots, [&](const Voice& v) { return !Alive(v); });
  }

  // The clip converted for the device at this pitch, made on first use.
  const Pcm* Convert(const AudioClip& clip, float pitch) {
    // Declares the samples to run at a different rate, so resampling changes the pitch: at pitch 2
    // they count as 88200 Hz, and a 44100 Hz device gets half as many frames.
    const int sourceRate = static_cast<int>(std::lround(AudioClip::kSampleRate * static_cast<double>(pitch)));
    auto key = std::make_pair(clip.id(), sourceRate);
    if (auto it = cache.find(key); it != cache.end()) return it->second.get();
    if (clip.samples().empty()) return nullptr;

    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate, format,
                           static_cast<Uint8>(deviceChannels), rate);
    auto pcm = std::make_unique<Pcm>();
    bool ok = stream != nullptr;
    // The flush pushes out what the resampler still holds; without it the end of the clip could be
    // missing.
    if (ok)
      ok = SDL_AudioStreamPut(stream, clip.samples().data(),
                              static_cast<int>(clip.samples().size() * sizeof(int16_t))) == 0 &&
           SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
      pcm->bytes.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream)));
      int got = SDL_AudioStreamGet(stream, pcm->bytes.data(), static_cast<int>(pcm->bytes.size()));
      ok = got >= 0;
      if (ok) pcm->bytes.resize(static_cast<size_t>(got) - static_cast<size_t>(got) % frameBytes);
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (ok && !pcm->bytes.empty()) {
      pcm->chunk = Mix_QuickLoad_RAW(pcm->bytes.data(), static_cast<Uint32>(pcm->bytes.size()));
      ok = pcm->chunk != nullptr;
    }
    if (!ok || pcm->bytes.empty()) {
      Log::Error("MixerAudioBackend: cannot convert clip \"" + clip.name() + "\": " + SDL_GetError());
      return nullptr;
    }
    // Only successes are stored, so a failed conversion is tried and logged again at the next
    // play. Moving the unique_ptr leaves the Pcm in place, so its chunk still points at its bytes.
    return (cache[key] = std::move(pcm)).get();
  }

  // A free shared channel (not kept for sources' own sounds), or -1.
  int FreeSharedChannel() const {
    for (int c = kOwnChannels; c < kChannels; ++c)
      if (Mix_Playing(c) == 0) return c;
    return -1;
  }

  // Starts v at pos seconds into its clip on channel (or a free shared one when -1). False when
  // nothing started (no channel, or pos at the end of a clip that does not loop).
  bool Start(AudioSourceId id, Voice& v, int channel, double pos, float volume) {
    v.tail.reset();
    v.paused = false;
    v.restartOnResume = false;
    if (!v.pcm) return false;
    const size_t total = v.pcm->bytes.size() / frameBytes;
    size_t offset = 0;
    // Seeks by fraction of the clip, not by seconds, because pitch changes the frame count: 0.5 s
    // into a 2 s clip of 44100 converted frames gives frame 11025.
    if (v.length > 0 && pos > 0)
      offset = std::min(total, static_cast<size_t>(std::floor(pos / v.length * static_cast<double>(total))));
    if (offset >= total && !v.loop) return false;
    if (offset >= total) offset = 0;
    Mix_Chunk* chunk = v.pcm->chunk;
    if (offset > 0) {
      // A loop goes on from the seek point through the end and the start again, so it plays the clip
      // turned round; a single play plays the rest.
      v.tail = std::make_unique<Pcm>();
      const Uint8* base = v.pcm->bytes.data();
      const size_t cut = offset * frameBytes;
      // With frames ABCD and the seek at C, the loop's chunk holds CDAB.
      if (v.loop) {
        v.tail->bytes.assign(base + cut, base + v.pcm->bytes.size());
        v.tail->bytes.insert(v.tail->bytes.end(), base, base + cut);
        v.tail->chunk = Mix_QuickLoad_RAW(v.tail->bytes.data(), static_cast<Uint32>(v.tail->bytes.size()));
      } else {
        // The rest is played straight from the cached bytes, so this tail holds no copy and must
        // go before the cache does.
        v.tail->chunk = Mix_QuickLoad_RAW(const_cast<Uint8*>(base + cut),
                                          static_cast<Uint32>(v.pcm->bytes.size() - cut));
      }
      if (!v.tail->chunk) return false;
      chunk = v.tail->chunk;
    }
    if (channel < 0) channel = FreeSharedChannel();
    if (channel < 0) {
      Log::Warning("MixerAudioBackend: no free channel for \"" + v.clip + "\"");
      return false;
    }
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, v.loop ? -1 : 0) < 0) {
      Log::Warning(std::string("MixerAudioBackend: cannot play \"") + v.clip + "\": " + Mix_GetError());
      return false;
    }
    v.channel = channel;
    v.serial = nextSerial++;
    owners[static_cast<size_t>(channel)] = Owner{id, v.serial};
    v.anchor = Clock::now();
    v.anchorPos = std::min(pos, v.length);
    return true;
  }

  void Pause(Voice& v, Clock::time_point now) {
    if (v.paused) return;
    Mix_Pause(v.channel);
    // Must come before paused is set, since Position returns the old anchorPos for a paused voice.
    v.anchorPos = Position(v, now);
    v.paused = true;
  }
};

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<State> state) : state_(std::move(state)) {}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::unique_ptr<MixerAudioBackend>();
  };
  if (g_mixerOpen) return fail("a mixer is already open");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(why);
  }
  auto state = std::make_unique<State>();
  int channels = 0;
  // The device may run at another rate, format or channel count than requested, so conversion
  // follows what the mixer reports.
  Mix_QuerySpec(&state->rate, &state->format, &channels);
  state->deviceChannels = channels;
  state->frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(state->format) / 8 * channels);
  Mix_AllocateChannels(kChannels);
  // Pushed from high to low, so that taking from the back hands out channel 0 first.
  for (int c = kOwnChannels - 1; c >= 0; --c) state->freeOwnChannels.push_back(c);
  g_mixerOpen = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(state)));
}

MixerAudioBackend::~MixerAudioBackend() {
  // Channels stop first, then voices go before the cache because their tails may point into its
  // bytes, and the chunks are freed before the mixer closes.
  Mix_HaltChannel(-1);
  state_->sources.clear();
  state_->cache.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_mixerOpen = false;
}

AudioSourceId MixerAudioBackend::CreateSource(const std::string& name, float volume) {
  AudioSourceId id = state_->nextId++;
  State::Source& source = state_->sources[id];
  source.name = name;
  source.volume = ClampVolume(volume);
  return id;
}

void MixerAudioBackend::DestroySource(AudioSourceId id) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  Stop(id);
  // Returned only after Stop has halted it, so the next source does not receive a busy channel.
  if (it->second.ownChannel >= 0) state_->freeOwnChannels.push_back(it->second.ownChannel);
  state_->sources.erase(it);
}

void MixerAudioBackend::Play(AudioSourceId id, const AudioClip& clip, float pitch, bool loop) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  if (s.own) {
    state_->Halt(*s.own);
    s.own.reset();
  }
  if (s.ownChannel < 0 && !state_->freeOwnChannels.empty()) {
    s.ownChannel = state_->freeOwnChannels.back();
    state_->freeOwnChannels.pop_back();
  } else if (s.ownChannel < 0 && !state_->warnedOwnChannels) {
    state_->warnedOwnChannels = true;
    Log::Warning("MixerAudioBackend: more than " + std::to_string(kOwnChannels) +
                 " sources play; the rest share channels with one-shots");
  }
  State::Voice v;
  v.clip = clip.name();
  v.length = clip.length();
  v.pitch = ClampPitch(pitch);
  v.loop = loop;
  v.pcm = state_->Convert(clip, v.pitch);
  double start = s.nextStart;
  s.nextStart = 0;
  if (state_->Start(id, v, s.ownChannel, start, s.volume)) s.own = std::move(v);
}

void MixerAudioBackend::PlayOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale, float pitch) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  state_->Prune(s);
  State::Voice v;
  v.clip = clip.name();
  v.length = clip.length();
  v.pitch = ClampPitch(pitch);
  v.volumeScale = std::max(0.0f, volumeScale);
  v.pcm = state_->Convert(clip, v.pitch);
  if (state_->Start(id, v, -1, 0, s.volume * v.volumeScale)) s.oneShots.push_back(std::move(v));
}

void MixerAudioBackend::Stop(AudioSourceId id) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  if (s.own) state_->Halt(*s.own);
  for (const State::Voice& v : s.oneShots) state_->Halt(v);
  s.own.reset();
  s.oneShots.clear();
  s.nextStart = 0;
}

void MixerAudioBackend::Pause(AudioSourceId id) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  state_->Prune(s);
  auto now = Clock::now();
  if (s.own) state_->Pause(*s.own, now);
  for (State::Voice& v : s.oneShots) state_->Pause(v, now);
}

void MixerAudioBackend::UnPause(AudioSourceId id) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  state_->Prune(s);
  auto now = Clock::now();
  if (s.own && s.own->paused) {
    // SetTime halted the channel, which may be in use elsewhere by now, so the sound starts anew
    // at the stored position; a single play moved to its end has nothing left and is dropped.
    if (s.own->restartOnResume) {
      if (!state_->Start(id, *s.own, s.ownChannel, s.own->anchorPos, s.volume)) s.own.reset();
    } else {
      Mix_Resume(s.own->channel);
      s.own->paused = false;
      s.own->anchor = now;
    }
  }
  for (State::Voice& v : s.oneShots)
    if (v.paused) {
      Mix_Resume(v.channel);
      v.paused = false;
      v.anchor = now;
    }
}

void MixerAudioBackend::SetVolume(AudioSourceId id, float volume) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  s.volume = ClampVolume(volume);
  state_->Prune(s);
  // A voice waiting to restart no longer holds its channel, and Start sets the volume on resume.
  if (s.own && !s.own->restartOnResume) Mix_Volume(s.own->channel, MixerVolume(s.volume));
  for (const State::Voice& v : s.oneShots) Mix_Volume(v.channel, MixerVolume(s.volume * v.volumeScale));
}

void MixerAudioBackend::SetTime(AudioSourceId id, double seconds) {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return;
  State::Source& s = it->second;
  state_->Prune(s);
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (!s.own) {
    s.nextStart = seconds;
    return;
  }
  State::Voice& v = *s.own;
  seconds = std::min(seconds, v.length);
  // Nothing may sound while paused, so the voice gives up its channel and only the position is
  // kept for UnPause.
  if (v.paused) {
    state_->Halt(v);
    v.restartOnResume = true;
    v.anchorPos = seconds;
    return;
  }
  state_->Halt(v);
  if (!state_->Start(id, v, s.ownChannel, seconds, s.volume)) s.own.reset();
}

bool MixerAudioBackend::IsPlaying(AudioSourceId id) const {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return false;
  const State::Source& s = it->second;
  return s.own && !s.own->paused && state_->Alive(*s.own);
}

double MixerAudioBackend::Time(AudioSourceId id) const {
  auto it = state_->sources.find(id);
  if (it == state_->sources.end()) return 0;
  const State::Source& s = it->second;
  // Play resets nextStart, so a sound that has ended reads as 0 unless SetTime has since set a new
  // start.
  if (!s.own || !state_->Alive(*s.own)) return s.nextStart;
  double position = state_->Position(*s.own, Clock::now());
  // A 2 s loop that has run for 5 s at pitch 1 gives 1.
  if (s.own->loop && s.own->length > 0) return std::fmod(position, s.own->length);
  return std::min(position, s.own->length);
}

}  // namespace engine
