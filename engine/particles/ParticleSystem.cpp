/*
 * Simulates particles held in one vector: Emit adds them with random direction, speed, lifetime
 * and size, and Update ages, moves and removes them. Play resets the clock and emits the burst;
 * from then on Update adds the particles owed by the rate to pending_ and emits the whole ones.
 * Particles added in an Update are first moved in the next one.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

bool ParticleSystem::SetSprite(std::string_view name) {
  sprite_ = SpriteLibrary::Default().Find(name);
  return sprite_ != nullptr;
}

Random& ParticleSystem::random() const { return random_ ? *random_ : Random::Shared(); }

void ParticleSystem::OnEnable() {
  if (settings_.playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Play() {
  if (playing_ || !isActiveAndEnabled()) return;
  playing_ = true;
  elapsedUs_ = 0;
  pending_ = 0;
  Emit(settings_.burstCount);
}

void ParticleSystem::Stop(bool clear) {
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
  const Settings& s = settings_;
  Vec3 origin = transform().position();
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < s.maxParticles; ++i) {
    Random& r = random();
    Particle p;
    p.position = origin;
    // The default angle 90 and spread 360 give -90 to 270 degrees, a full circle.
    float degrees = s.angle + r.Range(-0.5f, 0.5f) * s.spread;
    float radians = degrees * std::numbers::pi_v<float> / 180;
    float speed = r.Range(s.speed.x, s.speed.y);
    p.velocity = Vec3{std::cos(radians) * speed, std::sin(radians) * speed, 0};
    // The lower bound keeps Refresh from dividing by zero.
    p.lifetime = std::max(r.Range(s.lifetime.x, s.lifetime.y), 1e-6f);
    p.startSize = r.Range(s.startSize.x, s.startSize.y);
    Refresh(p);
    particles_.push_back(p);
  }
}

void ParticleSystem::Refresh(Particle& p) const {
  float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  p.size = p.startSize * (1 + (settings_.endSizeFactor - 1) * t);
  p.color = Color::Lerp(settings_.startColor, settings_.endColor, t);
}

void ParticleSystem::Update() {
  float dt = engine().time().deltaTime();
  Vec3 gravity{settings_.gravity.x, settings_.gravity.y, 0};
  std::erase_if(particles_, [&](Particle& p) {
    p.age += dt;
    if (p.age >= p.lifetime) return true;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    Refresh(p);
    return false;
  });
  if (!playing_) return;

  int64_t stepUs = engine().time().deltaUs();
  int64_t durationUs = Time::ToUs(settings_.duration);
  elapsedUs_ += stepUs;
  float rate = settings_.rateOverTime;
  // With a duration of 1 s, a 0.3 s step from 0.9 s gives 0.1 s to this play and, when looping,
  // 0.2 s to the next.
  if (elapsedUs_ >= durationUs) {
    // Emit what the rate owes up to the end of this play, then loop or stop.
    int64_t beforeEnd = std::max<int64_t>(stepUs - (elapsedUs_ - durationUs), 0);
    pending_ += rate * static_cast<float>(beforeEnd * 1e-6);
    Emit(static_cast<int>(pending_));
    pending_ -= std::floor(pending_);
    // A duration of zero or less cannot loop; the test also keeps the modulo below from dividing
    // by zero.
    if (!settings_.loop || durationUs <= 0) {
      playing_ = false;
      return;
    }
    elapsedUs_ %= durationUs;
    Emit(settings_.burstCount);
    pending_ += rate * static_cast<float>(elapsedUs_ * 1e-6);
  } else {
    pending_ += rate * static_cast<float>(stepUs * 1e-6);
  }
  int due = static_cast<int>(pending_);
  Emit(due);
  // At rate 20 and 0.02 s steps, pending_ runs 0.4, 0.8, 1.2: the third step emits one and keeps
  // 0.2.
  pending_ -= static_cast<float>(due);
}

}  // namespace engine
