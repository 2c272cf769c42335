#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// An orthographic view of the world, centred on its object's world position, looking down the z axis
// (its rotation is not used). It shows 2 * orthographicSize world units from the bottom to the top of
// the device screen (1080 x 1920 device pixels, origin bottom left, y up) and as many units across as
// the screen's aspect allows; the renderer clears the screen with its background colour.
class Camera : public Component {
  ENGINE_COMPONENT(Camera)

 public:
  static constexpr float kScreenWidth = 1080;
  static constexpr float kScreenHeight = 1920;

  // The camera the renderer draws the world with: the first active and enabled camera of the current
  // engine tagged "MainCamera", else the first active and enabled one (in the order they were enabled);
  // null when there is none.
  static Camera* main();

  // Half the visible height in world units; at least a tiny positive value.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size);
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }

  // Device pixels per world unit: kScreenHeight / (2 * orthographicSize).
  float pixelsPerUnit() const { return kScreenHeight / (2 * orthographicSize_); }
  // Half the visible width and height in world units.
  Vec2 halfExtents() const;

  // World point to device-screen pixels; z becomes the distance in front of the camera (world z minus
  // the camera's z).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Device-screen pixels to a world point; z is the distance in front of the camera.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5;
  Color backgroundColor_ = Color::Black();
};

}  // namespace engine
