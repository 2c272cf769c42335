#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A circle of the given radius centred at the offset. A radius below 0.005 units is taken as 0.005.
class CircleCollider2D : public Collider {
  ENGINE_COMPONENT(CircleCollider2D)
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  b2Fixture* CreateFixture(b2Body& body, const b2FixtureDef& def) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
