#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// An axis-aligned box (turning with its object) of the given size, centred at the offset. A size below
// 0.01 units on an axis is taken as 0.01. Box2D gives polygons a skin of 0.01: a box that ends exactly
// where another begins touches it; one a gap away does not.
class BoxCollider2D : public Collider {
  ENGINE_COMPONENT(BoxCollider2D)
 public:
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const override;

 private:
  Vec2 size_{1, 1};
};

}  // namespace engine
