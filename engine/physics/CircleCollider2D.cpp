/*
 * Turns a radius and an offset into a Box2D circle fixture, replaced through Rebuild when the
 * radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinRadius = 0.005f;
}

void CircleCollider2D::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  Rebuild();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2FixtureDef& def) const {
  b2CircleShape shape;
  shape.m_radius = std::max(std::abs(radius_), kMinRadius);
  shape.m_p.Set(offset().x, offset().y);
  b2FixtureDef withShape = def;
  // Box2D clones the shape, so a local one is enough.
  withShape.shape = &shape;
  return body.CreateFixture(&withShape);
}

}  // namespace engine
