/*
 * Turns a size and an offset into a Box2D polygon fixture; a new size replaces the fixture through
 * Rebuild, while an equal one leaves its contacts alone.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Box2D cannot hold a degenerate polygon.
constexpr float kMinSize = 0.01f;
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  Rebuild();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def) const {
  b2PolygonShape shape;
  // A size of -2 gives a half-width of 1; 0 gives 0.005.
  float hx = std::max(std::abs(size_.x), kMinSize) * 0.5f;
  float hy = std::max(std::abs(size_.y), kMinSize) * 0.5f;
  shape.SetAsBox(hx, hy, b2Vec2(offset().x, offset().y), 0.0f);
  b2FixtureDef withShape = def;
  withShape.shape = &shape;
  return body.CreateFixture(&withShape);
}

}  // namespace engine
