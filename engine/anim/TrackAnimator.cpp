/*
 * Keeps a clip index, a loop flag and an elapsed time per track and reduces them to one sprite
 * name for the image. SetAnimation, ClearTrack and Update change the tracks and then call Show,
 * which picks a track and hands its sprite on. The current frame is not stored: SpriteAt works it
 * out from the elapsed microseconds each time.
 */
#include "engine/anim/TrackAnimator.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {
const std::string kNone;
}

void TrackAnimator::SetAnimation(int track, const std::string& name, bool loop) {
  int index = -1;
  // The search does not stop at a match, so of several clips with one name the last is played.
  for (size_t i = 0; i < clips.size(); ++i)
    if (clips[i].name == name) index = static_cast<int>(i);
  if (index < 0 || track < 0) {
    Log::Warning("track animation: no clip \"" + name + "\" to play on track " + std::to_string(track));
    return;
  }
  std::vector<Track>& tracks = tracks_;
  // Tracks skipped by the growth keep clip -1, which ClipOf reads as nothing playing.
  if (tracks.size() <= static_cast<size_t>(track)) tracks.resize(static_cast<size_t>(track) + 1);
  tracks[static_cast<size_t>(track)] = Track{index, loop, 0};
  Show();
}

void TrackAnimator::ClearTrack(int track) {
  std::vector<Track>& tracks = tracks_;
  if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return;
  tracks[static_cast<size_t>(track)] = Track{};
  Show();
}

const TrackAnimator::Track* TrackAnimator::TrackAt(int track) const {
  const std::vector<Track>& tracks = tracks_;
  if (track < 0 || static_cast<size_t>(track) >= tracks.size()) return nullptr;
  return &tracks[static_cast<size_t>(track)];
}

const TrackAnimator::Clip* TrackAnimator::ClipOf(const Track& track) const {
  // clips is public and may change while a track plays, so the stored index is checked on every
  // use.
  if (track.clip < 0 || static_cast<size_t>(track.clip) >= clips.size()) return nullptr;
  return &clips[static_cast<size_t>(track.clip)];
}

const std::string& TrackAnimator::animationOn(int track) const {
  const Track* t = TrackAt(track);
  const Clip* clip = t ? ClipOf(*t) : nullptr;
  return clip ? clip->name : kNone;
}

bool TrackAnimator::loopingOn(int track) const {
  const Track* t = TrackAt(track);
  return t && ClipOf(*t) && t->loop;
}

bool TrackAnimator::completeOn(int track) const {
  const Track* t = TrackAt(track);
  const Clip* clip = t ? ClipOf(*t) : nullptr;
  return clip && !t->loop && t->elapsedUs >= LengthUs(*clip);
}

int64_t TrackAnimator::LengthUs(const Clip& clip) {
  int64_t total = 0;
  for (const Frame& frame : clip.frames) total += Time::ToUs(frame.seconds);
  return total;
}

const std::string& TrackAnimator::SpriteAt(const Track& track) const {
  const Clip* clip = ClipOf(track);
  if (!clip || clip->frames.empty()) return kNone;
  const int64_t length = LengthUs(*clip);
  int64_t at = track.elapsedUs;
  // With frames of 100000 and 200000 us, a loop at 350000 wraps to 50000, in the first frame;
  // played once, 350000 runs past both and gets the last. The length test avoids a modulo by zero.
  if (track.loop && length > 0) at %= length;
  for (const Frame& frame : clip->frames) {
    const int64_t us = Time::ToUs(frame.seconds);
    if (at < us) return frame.sprite;
    at -= us;
  }
  return clip->frames.back().sprite;  // a clip played once holds its last frame
}

void TrackAnimator::Show() {
  const std::vector<Track>& tracks = tracks_;
  // When no track has a clip, sprite_ keeps its value and the last picture stays.
  for (size_t i = tracks.size(); i-- > 0;)
    if (ClipOf(tracks[i])) {
      sprite_ = SpriteAt(tracks[i]);
      break;
    }
  Image* image = graphic.get();
  if (!image) image = gameObject()->GetComponent<Image>();
  if (image && !static_cast<const std::string&>(sprite_).empty()) image->SetSprite(sprite_);
}

void TrackAnimator::Update() {
  const int64_t delta = engine().time().deltaUs();
  std::vector<Track>& tracks = tracks_;
  // Tracks hidden under a higher one advance too.
  for (Track& track : tracks)
    if (ClipOf(track)) track.elapsedUs += delta;
  Show();
}

}  // namespace engine
