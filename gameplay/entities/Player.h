#pragma once
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/UiEvent.h"
#include "gameplay/entities/BaseBall.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace OstrevStudio::Scripts {
class SwipeDetector;
}

namespace OstrevStudio::Scripts::Entities {

class Coin;

// The player ball: rolls on the scene's swipes, reports each accepted move as a move code, and picks
// up the coins and puzzle pieces it touches. A move plays the knock sound, drives the animator
// ("Move", "MoveHorizon", "MoveVertical", "Hit", "HitIndex") and takes 0.3 s; the ball stays moving,
// ignoring swipes, until 0.15 s after the move ends.
class Player : public BaseBall {
  ENGINE_COMPONENT(Player)

 public:
  using OnMove = engine::UiEvent<int>;
  using OnReceiveCoin = engine::UiEvent<Coin*>;
  using OnReceivePuzzle = engine::UiEvent<engine::GameObject*>;

  // Raised with the move code of each accepted move, before the ball starts rolling. Subscribers of
  // the three are not copied.
  engine::PlayState<OnMove> onMove;
  // Raised when the ball touches a coin, before the coin goes back to the pool.
  engine::PlayState<OnReceiveCoin> onReceiveCoin;
  // Raised when the ball touches a puzzle piece, before the piece goes back to the pool.
  engine::PlayState<OnReceivePuzzle> onReceivePuzzle;
  // The scene's swipe detector; when none is set, the first one in the scene at Start.
  engine::Ref<SwipeDetector> swipeDetector;
  engine::Ref<engine::SpriteRenderer> skinBall;

  // Shows the sprite named by the equipped "Ball" skin (nothing when the library lacks it). Called at
  // every spawn and when the store equips a ball skin.
  void SetSkin();

  // Holes first (as every ball), then coins and puzzle pieces.
  void OnTriggerEnter(engine::Collider* other) override;

 protected:
  void Start() override;
  void OnDestroy() override;

  void OnMoveBegin() override;
  void OnMoveReport(engine::Vec3 direction, float distance) override;
  void OnMoveComplete(engine::Vec3 direction) override;
  float MoveSeconds() const override { return 0.3f; }
  void OnNewSpawn() override;

 private:
  void SwipeLeft();
  void SwipeRight();
  void SwipeUp();
  void SwipeDown();

  // The listeners this ball put on the detector, removed when the ball is destroyed.
  engine::PlayState<engine::Ref<SwipeDetector>> boundDetector_;
  engine::PlayState<std::array<int, 4>> swipeIds_;
};

}  // namespace OstrevStudio::Scripts::Entities
