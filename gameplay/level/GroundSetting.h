#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine
class CameraFollow;

namespace OstrevStudio::Scripts {

// The board's camera and dot grid. Its own object marks the board's centre, which the camera rig
// follows; the dots come from the object pool keyed by the dot template.
class GroundSetting : public engine::Component {
  ENGINE_COMPONENT(GroundSetting)

 public:
  engine::Ref<CameraFollow> cameraFollow;  // the rig whose camera shows the board
  engine::Ref<engine::GameObject> dot;     // template of one background dot
  // A perspective camera's field of view; our cameras are orthographic, so nothing records or reads it.
  float angle = 0;

  // Sets the board up for a stage of width x height cells: returns every dot to the pool, sizes the
  // camera (orthographic size width + 1.5 above 8 columns, else 10.5), moves this object to the board's
  // centre and spawns a dot, without a parent, at every whole cell from (-10, -3) to
  // (width + 9, height + 2), with width and height taken at most LevelListJson::kMaxBoardSide.
  void SetUpGround(int width, int height);

  // The camera under the rig, or null.
  engine::Camera* camera() const;
};

}  // namespace OstrevStudio::Scripts
