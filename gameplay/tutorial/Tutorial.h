#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/tween/TweenHandle.h"
#include "foundation/helpers/Singleton.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

// The guiding overlay of the first three levels: one arrow placed per level and step, and a hand that
// glides toward `end`. One per main scene: the first live one is Instance(), a second one destroys its
// object; it does not survive scene loads. `hand` and `end` share a parent and anchors (the glide works
// on anchored positions). Main thread only.
class Tutorial : public Singleton<Tutorial, SingletonPersistence::None> {
  ENGINE_COMPONENT(Tutorial)

 public:
  static constexpr float kHandGlide = 0.05f;  // of the remaining way, per frame

  // --- set in the scene
  engine::Ref<engine::RectTransform> arrow;  // placed per level and step; its art points right
  engine::Ref<engine::RectTransform> hand;   // glides toward end
  engine::Ref<engine::Camera> cam;           // the main camera, taken at creation
  engine::TweenHandle tween;                 // never started
  engine::Ref<engine::RectTransform> start;  // not used
  engine::Ref<engine::RectTransform> end;    // the hand's target
  int level = 0;
  int step = 0;

  // Records level (1-based) and step and, for levels 1 to 3, places the arrow for that step: step 1
  // takes its level's first placement, any other step the second. Other levels leave it where it was.
  void PlayTut(int level, int step);

 protected:
  // Takes the main camera and registers this tutorial unless a live one is registered.
  void Awake() override;
  // The hand moves 5 % of the remaining way toward end.
  void Update() override;

 private:
  void Level1(int step);
  void Level2(int step);
  void Level3(int step);
  void Place(float rotation, engine::Vec2 position, engine::Vec2 size);
  // The input unchanged (kept from the overlay's first layout; nothing calls it).
  engine::Vec2 GetRealPos(engine::Vec2 input) const;
};
