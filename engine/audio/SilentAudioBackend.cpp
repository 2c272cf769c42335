/*
 * Models what each source would be sounding from a microsecond clock and logs the operations it
 * receives. A sound stores a position and the clock at which it held, and Position derives the
 * present from that pair, so nothing has to be ticked. Ended sounds are noticed late: Play,
 * PlayOneShot, Stop, Pause and SetTime run Prune first, while the const queries test Ended
 * themselves. Operations on an unknown id return without a record.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace engine {

SilentAudioBackend::SilentAudioBackend(Clock clock) : clock_(std::move(clock)) {
  // The engine is looked up at each reading, so the backend may be made before an engine exists.
  if (!clock_)
    clock_ = [] {
      Engine* engine = Engine::Current();
      return engine ? engine->time().realtimeUs() : int64_t{0};
    };
}

int64_t SilentAudioBackend::Now() const { return clock_(); }

double SilentAudioBackend::Position(const Sound& sound, int64_t now) const {
  if (sound.paused) return sound.anchorPos;
  // A clock that went back (a new engine) counts as no time passed.
  int64_t elapsed = std::max<int64_t>(0, now - sound.anchorUs);
  // With anchorPos 1.0, 500000 us elapsed and pitch 2 this gives 1.0 + 500000 * 2 / 1e6 = 2.0 clip
  // seconds.
  return sound.anchorPos + static_cast<double>(elapsed) * sound.pitch / 1e6;
}

bool SilentAudioBackend::Ended(const Sound& sound, int64_t now) const {
  return !sound.loop && Position(sound, now) >= sound.length;
}

void SilentAudioBackend::Prune(Source& source, int64_t now) {
  if (source.own && Ended(*source.own, now)) source.own.reset();
  std::erase_if(source.oneShots, [&](const Sound& s) { return Ended(s, now); });
}

SilentAudioBackend::Source* SilentAudioBackend::Find(AudioSourceId id) {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

const SilentAudioBackend::Source* SilentAudioBackend::Find(AudioSourceId id) const {
  auto it = sources_.find(id);
  return it == sources_.end() ? nullptr : &it->second;
}

// Reports the source's own sound, so Stop must call it before clearing that sound.
void SilentAudioBackend::Record(const Source& source, const char* operation) {
  calls_.push_back({source.name, operation, source.own ? source.own->clip : std::string(), source.volume,
                    source.own ? source.own->pitch : 1.0f});
}

AudioSourceId SilentAudioBackend::CreateSource(const std::string& name, float volume) {
  // Ids count up and are not reused, so an id kept after DestroySource finds nothing.
  AudioSourceId id = nextId_++;
  Source& source = sources_[id];
  source.name = name;
  source.volume = ClampVolume(volume);
  return id;
}

void SilentAudioBackend::DestroySource(AudioSourceId id) { sources_.erase(id); }

SilentAudioBackend::Sound SilentAudioBackend::Started(const AudioClip& clip, float pitch, int64_t now) {
  Sound sound;
  sound.clip = clip.name();
  sound.length = clip.length();
  sound.pitch = ClampPitch(pitch);
  sound.anchorUs = now;
  return sound;
}

void SilentAudioBackend::Play(AudioSourceId id, const AudioClip& clip, float pitch, bool loop) {
  Source* source = Find(id);
  if (!source) return;
  int64_t now = Now();
  Prune(*source, now);
  Sound sound = Started(clip, pitch, now);
  sound.loop = loop;
  // A start set by SetTime while no own sound was live applies to this one Play. It is capped at
  // the length: a non-looping 2 s clip asked to start at 5 s has ended at once.
  sound.anchorPos = std::min(source->nextStart, sound.length);
  source->nextStart = 0;
  source->own = sound;
  calls_.push_back({source->name, "Play", sound.clip, source->volume, sound.pitch});
}

void SilentAudioBackend::PlayOneShot(AudioSourceId id, const AudioClip& clip, float volumeScale,
                                     float pitch) {
  Source* source = Find(id);
  if (!source) return;
  int64_t now = Now();
  Prune(*source, now);
  Sound sound = Started(clip, pitch, now);
  source->oneShots.push_back(sound);
  // Record would report the own sound's clip and pitch instead. The scale shows only in this
  // entry; Sound keeps no volume.
  calls_.push_back(
      {source->name, "PlayOneShot", sound.clip, ClampVolume(source->volume * volumeScale), sound.pitch});
}

void SilentAudioBackend::Stop(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  Prune(*source, Now());
  Record(*source, "Stop");
  source->own.reset();
  source->oneShots.clear();
  source->nextStart = 0;
}

void SilentAudioBackend::Pause(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  int64_t now = Now();
  Prune(*source, now);
  Record(*source, "Pause");
  auto pause = [&](Sound& s) {
    if (s.paused) return;
    // Must come before paused is set, because Position returns the old anchor for a paused sound.
    s.anchorPos = Position(s, now);
    s.paused = true;
  };
  if (source->own) pause(*source->own);
  for (Sound& s : source->oneShots) pause(s);
}

void SilentAudioBackend::UnPause(AudioSourceId id) {
  Source* source = Find(id);
  if (!source) return;
  int64_t now = Now();
  Record(*source, "UnPause");
  auto resume = [&](Sound& s) {
    if (!s.paused) return;
    s.paused = false;
    // Pause froze anchorPos; moving the clock anchor to now leaves the paused time out of the
    // position.
    s.anchorUs = now;
  };
  if (source->own) resume(*source->own);
  for (Sound& s : source->oneShots) resume(s);
}

void SilentAudioBackend::SetVolume(AudioSourceId id, float volume) {
  Source* source = Find(id);
  if (!source) return;
  source->volume = ClampVolume(volume);
  Record(*source, "SetVolume");
}

void SilentAudioBackend::SetTime(AudioSourceId id, double seconds) {
  Source* source = Find(id);
  if (!source) return;
  int64_t now = Now();
  Prune(*source, now);
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
  if (source->own) {
    // The paused flag is untouched, so a paused sound stays paused at its new position.
    source->own->anchorPos = std::min(seconds, source->own->length);
    source->own->anchorUs = now;
  } else {
    source->nextStart = seconds;
  }
  Record(*source, "SetTime");
}

bool SilentAudioBackend::IsPlaying(AudioSourceId id) const {
  const Source* source = Find(id);
  return source && source->own && !source->own->paused && !Ended(*source->own, Now());
}

double SilentAudioBackend::Time(AudioSourceId id) const {
  const Source* source = Find(id);
  if (!source) return 0;
  int64_t now = Now();
  // Without a live own sound the answer is the start waiting for the next Play, 0 unless SetTime
  // stored one.
  if (!source->own || Ended(*source->own, now)) return source->nextStart;
  double position = Position(*source->own, now);
  // A looping 2 s clip at unwrapped position 5 reports 1. Length 0 is kept out because fmod by 0
  // gives NaN.
  if (source->own->loop && source->own->length > 0) position = std::fmod(position, source->own->length);
  return position;
}

int SilentAudioBackend::Count(const std::string& operation) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                        [&](const AudioCall& c) { return c.operation == operation; }));
}

int SilentAudioBackend::ActiveOneShots(const std::string& sourceName) const {
  int64_t now = Now();
  // The map runs in id order, so among sources sharing a name the one created first is counted.
  for (const auto& [id, source] : sources_)
    if (source.name == sourceName)
      return static_cast<int>(std::count_if(source.oneShots.begin(), source.oneShots.end(),
                                            [&](const Sound& s) { return !Ended(s, now); }));
  return 0;
}

}  // namespace engine
