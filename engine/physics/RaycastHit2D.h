#pragma once
#include "engine/math/Vec2.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody2D;

// One collider met by Physics::RaycastAll. The pointers are valid within the frame of the cast.
struct RaycastHit2D {
  Vec2 point;          // where the ray enters the collider
  float distance = 0;  // from the origin to point, along the unit direction
  float fraction = 0;  // distance over the cast's length
  Vec2 normal;         // the collider's outward normal at point
  Collider* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;  // the body the collider sits on; null when it has none
  GameObject* object = nullptr;      // the body's object, else the collider's own object
};

}  // namespace engine
