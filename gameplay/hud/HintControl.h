#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

// The hint strip: a row of arrows, one per move of the stage's solution, that slides one arrow to the
// left each time the player makes the next move. The arrows sit moveDis apart inside `root`; their art
// points up at rotation 0. Main thread only.
class HintControl : public engine::Component {
  ENGINE_COMPONENT(HintControl)

 public:
  static constexpr float kMoveDis = 150;       // the arrow spacing
  static constexpr float kMoveSeconds = 0.2f;  // one slide

  // --- set in the scene
  std::vector<engine::Ref<engine::GameObject>> arrows;  // left to right
  engine::Ref<engine::RectTransform> root;              // the strip, moved along x

  float posDefault = 0;  // the strip's start x
  float posCurrent = 0;  // the strip's target x
  float moveDis = kMoveDis;

  // Puts the strip at (0, 0) at once (a running slide is dropped) and shows one arrow per step, turned
  // for its move code (right 0, left 1, up 2, down 3); arrows past the steps are hidden, and steps past
  // the arrows are not shown.
  void Setup(const std::vector<int>& steps);
  // Slides the strip one arrow further left over 0.2 s; a call during a slide heads for the new target.
  void Move();

 private:
  // Turns the arrow for a move code; an unknown code leaves it as it is.
  void Rotate(engine::GameObject* arrow, int direc);

  engine::PlayState<engine::TweenHandle> slide_;  // a running slide is not copied
};
