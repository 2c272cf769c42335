#pragma once
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

// Places a UI element in canvas units, the way the meta-game's animations move carriers between panels:
// the "world" position of an element with a RectTransform is its pivot on the canvas, its world
// rotation the canvas rotation; other objects use their Transform. Null objects: nothing, zeros.
class UiPlacement {
 public:
  static engine::Vec3 Position(const engine::GameObject* object);
  // Moves the element so that its pivot lies at world (canvas units; z is kept).
  static void SetPosition(engine::GameObject* object, engine::Vec3 world);
  static float Rotation(const engine::GameObject* object);
  static void SetRotation(engine::GameObject* object, float worldDegrees);
  // Re-parents the element keeping its world position, rotation and scale.
  static void SetParentKeepingPlace(engine::GameObject* object, engine::GameObject* parent);
};
