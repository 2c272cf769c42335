#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

class Random;
struct Sprite;

// A small emitter. Particles are plain data in world space (they stay where they were emitted when the
// object moves) and the renderer draws each one as the system's sprite, square, after the
// SpriteRenderers of the same sortingOrder. The simulation runs in Update on game time.
// One play lasts `duration` seconds: a burst at its start and `rateOverTime` particles a second;
// a looping system starts a new play each time one ends. Deactivating the object stops the system and
// clears its particles; activating it again plays it anew when playOnAwake is set.
class ParticleSystem : public Component {
  ENGINE_COMPONENT(ParticleSystem)

 public:
  struct Settings {
    float duration = 1;                 // seconds of one play
    bool loop = false;                  // a new play starts as each one ends
    bool playOnAwake = true;            // plays each time the component becomes active and enabled
    int burstCount = 10;                // emitted at the start of every play
    float rateOverTime = 0;             // particles a second while playing
    int maxParticles = 1000;            // emission stops while this many are alive
    Vec2 lifetime{1, 1};                // seconds, min and max
    Vec2 speed{1, 2};                   // world units a second, min and max
    float angle = 90;                   // direction of emission, degrees counter-clockwise from +x
    float spread = 360;                 // full width of the emission cone, degrees
    Vec2 startSize{0.2f, 0.3f};         // world units, min and max
    float endSizeFactor = 1;            // size at the end of life, as a fraction of the start size
    Color startColor = Color::White();  // at birth
    Color endColor = Color::White();    // at the end of life, blended in over it
    Vec2 gravity{};                     // world units a second squared
  };
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;  // now, in world units
    Color color;     // now
  };

  const Settings& settings() const { return settings_; }
  Settings& settings() { return settings_; }

  // Null draws nothing; the sprite is borrowed as by SpriteRenderer.
  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }
  // The sprite of that name in SpriteLibrary::Default(); returns whether one was found.
  bool SetSprite(std::string_view name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The source of the random draws; null (default) uses Random::Shared(). Borrowed: it must outlive
  // its use here.
  void SetRandom(Random* random) { random_ = random; }

  // Starts a play (with its burst) unless one is running. Does nothing while inactive.
  void Play();
  // Stops emitting; the particles alive live out their lives unless clear is set.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // Emits count particles now at the object's position, playing or not (within maxParticles).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  Random& random() const;
  void Refresh(Particle& p) const;

  Settings settings_;
  const Sprite* sprite_ = nullptr;
  int sortingOrder_ = 0;
  Random* random_ = nullptr;
  // A copy starts with no particles and not playing.
  PlayState<std::vector<Particle>> particles_;
  PlayState<bool> playing_;
  PlayState<int64_t> elapsedUs_;  // into the current play, on the engine's exact clock
  PlayState<float> pending_;      // fraction of a particle owed by the rate
};

}  // namespace engine
