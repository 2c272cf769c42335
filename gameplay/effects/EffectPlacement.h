#pragma once
#include "engine/math/Vec3.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

// Where the coin effects read and put things. An object on a canvas has no world position of its own
// here, so it stands at its rect's pivot in canvas units (device pixels); any other object at its
// transform's world position.
class EffectPlacement {
 public:
  // The pivot of an object on a canvas; the world position of any other; zero for null.
  static engine::Vec3 WorldPositionOf(const engine::GameObject* object);
  // The screen point of the object with z = 0: an object on a canvas is there already, any other is
  // seen through camera (its world position as it is when there is no camera).
  static engine::Vec3 ScreenPointOf(const engine::GameObject* object, const engine::Camera* camera);
  // Puts the object at the point: a canvas object's pivot there, any other's world position.
  static void PlaceAt(engine::GameObject* object, engine::Vec3 point);
  // A position tween toward the point, on the rect for a canvas object, on the transform otherwise.
  static engine::TweenHandle MoveTo(engine::GameObject* object, engine::Vec3 point, float seconds);
};
