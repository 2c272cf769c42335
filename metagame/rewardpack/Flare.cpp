/*
 * Moves, spins and fades one flare. Start caches the rect and image and picks the first place;
 * Update then runs in legs, each with a random direction, speed and duration, and draws a new leg
 * when the time runs out. Without a rect, Update does nothing at all, fading and spinning
 * included.
 */
#include "metagame/rewardpack/Flare.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

engine::Random& Flare::Draws() const { return random ? *random : engine::Random::Shared(); }

void Flare::Start() {
  // Offsets the time fed to the alpha curve, so flares sharing a curve need not twinkle in step.
  shift_ = static_cast<float>(Draws().Range(0, 1000));
  if (auto* image = gameObject()->GetComponent<engine::Image>()) image_ = image->ref<engine::Image>();
  if (auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    rectTransform_ = rect->ref<engine::RectTransform>();
  RandomizePosition();
}

void Flare::RandomizePosition() {
  engine::RectTransform* rect = rectTransform_.get();
  if (!rect) return;
  const engine::Vec2 point = Draws().InsideUnitCircle();
  rect->SetAnchoredPosition(point * Draws().Range(0.0f, maxPositionRadiusVectorLength));
}

void Flare::Update() {
  engine::RectTransform* rect = rectTransform_.get();
  if (!rect) return;
  const float dt = engine().time().deltaTime();
  if (movementTimeLeft_ <= 0) {
    const engine::Vec2 point = Draws().InsideUnitCircle();
    const float length = point.Length();
    // A point almost at the centre has no usable direction; the zero vector avoids dividing by it,
    // and the flare rests for that leg.
    movementDirection_ = length > 1e-5f ? point / length : engine::Vec2{};
    movementTimeLeft_ = Draws().Range(minMovementDuration, maxMovementDuration);
    movementSpeed_ = Draws().Range(minMovementSpeed, maxMovementSpeed);
  }
  const engine::Vec2 direction = movementDirection_;
  engine::Vec2 position = rect->anchoredPosition() + direction * (movementSpeed_ * dt);
  const float reach = position.Length();
  // Only a flare heading outward turns back at the edge.
  if (reach >= maxPositionRadiusVectorLength && position.x * direction.x + position.y * direction.y > 0) {
    // Pulls the flare back onto the circle: at a reach of 510 with a limit of 500, the position is
    // scaled by 500/510.
    position = reach > 0 ? position * (maxPositionRadiusVectorLength / reach) : position;
    movementDirection_ = -direction;
  }
  rect->SetAnchoredPosition(position);

  const float alpha = alphaOverLifeTime.Evaluate(static_cast<float>(engine().time().time()) + shift_);
  if (engine::Image* image = image_.get())
    image->SetColor(image->color().WithAlpha(alpha));
  // The jump happens while the flare is nearly invisible, so it is not seen to leap.
  if (alpha <= 0.01f) RandomizePosition();

  movementTimeLeft_ -= dt;
  engine::Transform& t = transform();
  t.SetLocalRotation(t.localRotation() + rotationSpeed * dt);
}
