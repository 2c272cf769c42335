#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Image;

// A picture animated by named clips played on numbered tracks, each looped or once: the light form of
// a skeletal animation. A clip is a list of frames, each a sprite shown for some seconds of game time
// (the time scale applies). The graphic shows the frame of the highest-numbered track that plays a
// clip, as upper tracks lay over lower ones; a clip played once holds its last frame. The graphic is
// `graphic` when set, else the Image on this component's object. Main thread only.
class TrackAnimator : public Component {
  ENGINE_COMPONENT(TrackAnimator)

 public:
  struct Frame {
    std::string sprite;
    float seconds = 0;
  };
  struct Clip {
    std::string name;
    std::vector<Frame> frames;
  };

  // --- set in the scene
  std::vector<Clip> clips;
  Ref<Image> graphic;

  // Starts the named clip on track (0 or more) from its first frame, replacing what played there, and
  // shows that frame at once. An unknown clip or a negative track logs a warning and changes nothing.
  void SetAnimation(int track, const std::string& name, bool loop);
  // Stops the track; the graphic falls back to the next lower track that plays.
  void ClearTrack(int track);
  // The clip on the track; empty when none plays there.
  const std::string& animationOn(int track) const;
  bool loopingOn(int track) const;
  // A clip played once has shown its last frame for its whole length.
  bool completeOn(int track) const;
  // The sprite the graphic shows now; empty before any clip played.
  const std::string& currentSprite() const { return sprite_; }

 protected:
  void Update() override;

 private:
  struct Track {
    int clip = -1;  // index into clips
    bool loop = false;
    int64_t elapsedUs = 0;
  };
  const Clip* ClipOf(const Track& track) const;
  const Track* TrackAt(int track) const;
  static int64_t LengthUs(const Clip& clip);
  // The sprite of a track at its elapsed time.
  const std::string& SpriteAt(const Track& track) const;
  void Show();

  PlayState<std::vector<Track>> tracks_;
  PlayState<std::string> sprite_;
};

}  // namespace engine
