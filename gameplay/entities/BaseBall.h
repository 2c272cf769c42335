#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace OstrevStudio::Scripts::Entities {

// A ball of the board (target or player). A move rolls it along a unit axis until the nearest ball,
// obstacle or hole on its line (by a ray cast from its position), or far off the board when there is
// none; the ball it meets is pushed on in the same direction after 0.3 s (on the next frame when the
// move travelled less than 0.9 of a cell). The ball removes itself, reporting through onDestroyEnemy
// first, when it touches a hole or has left the board; it then goes back to the object pool unless
// the report already returned it. A new spawn from the pool starts clean: no tween or routine of the
// last spawn, not moving, no subscribers left from the last spawn.
// The ball's object needs a box collider (its width is taken from it when the scene starts) and a
// dynamic body; the level's board sizes are set in groundWidth and groundHeight at each spawn.
class BaseBall : public engine::Component {
 public:
  using OnDestroyEnemy = engine::UiEvent<BaseBall*>;

  engine::Ref<engine::Animator> animator;
  // Raised with the ball itself when it leaves play (hole or off the board), before it is pooled.
  // A listener may recycle or respawn the ball. Subscribers and the state of a move are not copied.
  engine::PlayState<OnDestroyEnemy> onDestroyEnemy;
  engine::AnimationCurve curve;  // the ease of every move; an empty curve uses the default ease
  engine::Ref<engine::Rigidbody2D> rb;
  engine::PlayState<bool> isMoving;
  float width = 1;
  engine::PlayState<engine::TweenHandle> tween;
  float groundWidth = 99;   // board columns: the horizontal removal bound and roll-off distance
  float groundHeight = 99;  // board rows: the vertical removal bound and roll-off distance
  float speed = 1;

  // Trigger contact: touching an object on layer "Hole" removes the ball.
  void OnTriggerEnter(engine::Collider* other) override;

  // Whether a ball at world position (x, y) has left a board of these sizes: on each axis, outside the
  // board's half size +- 10, widened to keep every column of a wide board and every row of a tall one
  // inside.
  static bool IsOffBoard(float x, float y, float groundWidth, float groundHeight);

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

  // Rolls along a unit vector; ignored while moving or inactive.
  void MoveWithDirection(engine::Vec3 direction);
  // Reports the removal, then returns the ball to the pool unless the report already did.
  void RemoveFromBoard();

  // Hooks of the player ball. Before a move's ray cast:
  virtual void OnMoveBegin() {}
  // After it, with the distance the move will travel:
  virtual void OnMoveReport(engine::Vec3 /*direction*/, float /*distance*/) {}
  // When the move's tween completes; the default ends the move at once.
  virtual void OnMoveComplete(engine::Vec3 direction);
  virtual float MoveSeconds() const { return 0.5f; }
  // At a new spawn from the pool, after the move state has been cleared.
  virtual void OnNewSpawn();

 private:
  struct Destination {
    engine::Vec3 position;
    engine::Ref<engine::GameObject> hit;  // the ball or hole to push, none for an obstacle or nothing
    uint64_t hitGeneration = 0;           // the hit object's spawn at the time of the move
    bool hasHit = false;
  };
  Destination FindDestination(engine::Vec3 direction) const;
  void Push(engine::Vec3 direction, const Destination& destination);

  engine::PlayState<uint64_t> spawnGeneration_;
};

}  // namespace OstrevStudio::Scripts::Entities
