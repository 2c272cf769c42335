#pragma once
#include <string>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "gameplay/entities/BaseBall.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace OstrevStudio::Scripts::Entities {

// A target ball: the stage is passed when every one has left the board.
class Enemy : public BaseBall {
  ENGINE_COMPONENT(Enemy)

 public:
  engine::Ref<engine::SpriteRenderer> skinBall;
  engine::Ref<engine::GameObject> HitPar;  // a hit effect, configured; nothing plays it
  // Unused; not copied.
  engine::PlayState<std::unordered_map<std::string, engine::Ref<engine::GameObject>>> listSkin;

  // Shows the sprite named by the equipped "Ball" skin followed by "Enemy" (nothing when the library
  // lacks it). Called at every spawn and when the store equips a ball skin.
  void SetSkin();
  // Does nothing.
  void Hit() {}
};

}  // namespace OstrevStudio::Scripts::Entities
