#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class GameObject;
}

// Moves a camera rig toward a target after each frame's updates, by critically damped smoothing with
// smoothTime and no speed limit in game time, keeping the smoothing velocity between frames. The board
// set-up reads and sizes the camera under `parent`.
class CameraFollow : public engine::Component {
  ENGINE_COMPONENT(CameraFollow)

 public:
  engine::Ref<engine::GameObject> target;  // what is followed
  engine::Ref<engine::GameObject> parent;  // the rig that moves; its camera is a child
  float smoothTime = 0.5f;
  engine::Vec3 offset;    // unused
  engine::Vec3 velocity;  // the smoothing state

  // One step of critically damped smoothing from current toward goal over deltaTime seconds; updates
  // velocity. It never overshoots the goal. A smoothTime below 0.0001 s counts as 0.0001 s.
  static engine::Vec3 SmoothDamp(engine::Vec3 current, engine::Vec3 goal, engine::Vec3& velocity,
                                 float smoothTime, float deltaTime);

 protected:
  void LateUpdate() override;
};
